#pragma once
// Reads the first decimal number ("-", digits, optionally "." and digits) in a text as a
// single-precision number; 0 when there is none or it is out of range.
#include <string_view>

#include "Render/Utils/JSON.h"

namespace Render {

struct Float {
    static float FromString(std::string_view str);
    // FromString of the text of member `key` of object `json`; 0 when absent.
    static float Parse(JsonArg json, std::string_view key);
};

}  // namespace Render
