#include "Render/Utils/Float.h"

#include <charconv>
#include <cmath>

#include "Render/Utils/Number.h"

namespace Render {

float Float::FromString(std::string_view str) {
    auto run = Number::FirstIntegerRun(str);
    if (run.empty()) return 0;
    std::size_t end = static_cast<std::size_t>(run.data() - str.data()) + run.size();
    if (end + 1 < str.size() && str[end] == '.' && str[end + 1] >= '0' && str[end + 1] <= '9') {
        ++end;
        while (end < str.size() && str[end] >= '0' && str[end] <= '9') ++end;
    }
    const char* first = run.data();
    const char* last = str.data() + end;
    float value = 0;
    auto res = std::from_chars(first, last, value, std::chars_format::fixed);
    if (res.ec != std::errc() || !std::isfinite(value)) return 0;
    return value;
}

float Float::Parse(JsonArg json, std::string_view key) {
    auto text = Number::MemberText(json, key);
    return text ? FromString(*text) : 0;
}

}  // namespace Render
