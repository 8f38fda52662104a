#pragma once
// Template text: "$" substitution, "=" formula, "#" literal and "/" function templates.
#include <string>
#include <string_view>

#include "Engine/Core/Json.h"

namespace Tessaval {
class Tessaval;
}

namespace Render {

class TypeString {
public:
    static constexpr std::string_view kArrayFlag = "isArray:";
    static constexpr std::string_view kCommaEscape = "|CommaEscape|";

    // Evaluates template text against the parameters (a JSON object, deep-copied, never
    // changed) and the story variables. needTranslate reads story variables translated;
    // arrayFlagAndEscape keeps the array marker and comma escapes in array values.
    // A formula that fails logs its error and gives the text after "="; a placeholder whose value
    // has no text (an object, or an array under a dotted path) throws std::runtime_error.
    static std::string Stringlize(const std::string& str, const Engine::Json* parameters = nullptr,
                                  bool needTranslate = false, bool arrayFlagAndEscape = false);

    // The one formula evaluator of formula templates, made on first use with MOD, ROUNDUP,
    // ROUNDDOWN and the inclusive RANDBETWEEN.
    static Tessaval::Tessaval& Evaluator();
};

}  // namespace Render
