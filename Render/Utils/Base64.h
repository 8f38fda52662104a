#pragma once
// Standard Base64 ("+", "/", "=" padding).
#include <optional>
#include <string>
#include <string_view>

namespace Render {

struct Base64 {
    static std::string Encode(std::string_view bytes);
    // None when the text is not Base64. Spaces, tabs and line breaks anywhere are skipped; the
    // rest must be a multiple of 4 characters with at most two "=" at the end.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace Render
