#pragma once
// Reads the first whole number in a text; 0 when there is none or it does not fit.
#include <string_view>

#include "Render/Utils/JSON.h"

namespace Render {

struct Number {
    // The first run of an optional "-" and decimal digits, as a 32-bit integer.
    static int FromString(std::string_view str);
    // FromString of the text of member `key` of object `json`; 0 when absent.
    static int Parse(JsonArg json, std::string_view key);

    // The first run of an optional "-" and decimal digits in `str` (empty when there is none).
    static std::string_view FirstIntegerRun(std::string_view str);
    // The text of member `key` of object `json`; none when absent.
    static std::optional<std::string> MemberText(JsonArg json, std::string_view key);
};

}  // namespace Render
