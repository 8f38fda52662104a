#pragma once
// The built-in fonts by resource name ("NotoSans-Medium", "NotoSansCJKtc-Medium", ...), from the
// table "Resources/fonts.json" of the content folder:
//   {"fonts": {"NAME": {"file": PATH, "family": FAMILY (optional, picks the face of a collection)}},
//    "fallbacks": [NAME, ...]}
// A relative PATH is taken from the table's folder. Every font falls back, in table order, to
// the faces of the fallback fonts for characters it lacks.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Text/Font.h"

namespace Engine::Text {

class FontTable {
public:
    // The font of that name; none (and an error line) when the table does not name it or its
    // file cannot be opened. One object per name.
    static std::shared_ptr<Font> Load(const std::string& name);
    static std::vector<std::string> Names();
    // Reads the table again at the next Load (after the content folder changed).
    static void Reload();
};

}  // namespace Engine::Text
