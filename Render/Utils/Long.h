#pragma once
// Reads the first whole number in a text as a 64-bit integer; 0 when there is none or it does not fit.
#include <cstdint>
#include <string_view>

namespace Render {

struct Long {
    static std::int64_t FromString(std::string_view str);
};

}  // namespace Render
