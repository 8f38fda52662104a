#pragma once
// Letter case of part of a text; positions and counts are in code points. Out-of-range
// positions and counts are clipped to the text.
#include <string>
#include <string_view>

namespace Render {

struct StringExtension {
    // From `index` to the end.
    static std::string ToUpper(std::string_view str, int index);
    static std::string ToLower(std::string_view str, int index);
    // `count` characters from `index`.
    static std::string ToUpper(std::string_view str, int index, int count);
    static std::string ToLower(std::string_view str, int index, int count);
};

}  // namespace Render
