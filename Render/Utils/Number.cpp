/*
 * Text is scanned by hand for its first number and converted without exceptions, and a JSON member
 * is turned into text first so that it takes the same path.
 */
#include "Render/Utils/Number.h"

#include <charconv>

namespace Render {

std::string_view Number::FirstIntegerRun(std::string_view str) {
    for (std::size_t i = 0; i < str.size(); ++i) {
        bool digit = str[i] >= '0' && str[i] <= '9';
        // A minus counts only directly before a digit: "a--12" gives "-12".
        bool minus = str[i] == '-' && i + 1 < str.size() && str[i + 1] >= '0' && str[i + 1] <= '9';
        if (!digit && !minus) continue;
        std::size_t j = minus ? i + 1 : i;
        while (j < str.size() && str[j] >= '0' && str[j] <= '9') ++j;
        return str.substr(i, j - i);
    }
    return {};
}

int Number::FromString(std::string_view str) {
    auto run = FirstIntegerRun(str);
    int value = 0;
    auto res = std::from_chars(run.data(), run.data() + run.size(), value);
    // An empty run and one too large for int both set an error, so "2147483648" gives 0.
    return res.ec == std::errc() ? value : 0;
}

std::optional<std::string> Number::MemberText(JsonArg json, std::string_view key) {
    const Engine::Json* o = json.Ptr();
    if (!o || !o->is_object()) return std::nullopt;
    auto it = o->find(std::string(key));
    if (it == o->end()) return std::nullopt;
    return JSON::ToText(*it);
}

int Number::Parse(JsonArg json, std::string_view key) {
    auto text = MemberText(json, key);
    return text ? FromString(*text) : 0;
}

}  // namespace Render
