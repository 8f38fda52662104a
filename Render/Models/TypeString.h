#pragma once
// Template text: "$" substitution, "=" formula, "#" literal and "/" function templates.
#include <string>

#include "Engine/Core/Json.h"

namespace Render {

class TypeString {
public:
    // Evaluates template text against the parameters (a JSON object, deep-copied, never
    // changed) and the story variables. needTranslate reads story variables translated;
    // arrayFlagAndEscape keeps the array marker and comma escapes in array values.
    static std::string Stringlize(const std::string& str, const Engine::Json* parameters = nullptr,
                                  bool needTranslate = false, bool arrayFlagAndEscape = false);
};

}  // namespace Render
