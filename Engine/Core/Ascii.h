#pragma once
// Small text helpers that look at ASCII only: bytes of 0x80 and above (UTF-8 sequences) are left as
// they are and never count as space or letters, whatever the C locale says. No state.
#include <string>
#include <string_view>

namespace Engine::Ascii {

// The six ASCII white-space bytes: space, tab, line feed, vertical tab, form feed, carriage return.
inline constexpr std::string_view kSpace = " \t\n\v\f\r";

// `s` without the leading and trailing bytes found in `chars`; a view into `s`.
constexpr std::string_view Trim(std::string_view s, std::string_view chars = kSpace) {
    const auto b = s.find_first_not_of(chars);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(chars) - b + 1);
}

// Empty or only bytes found in `chars`.
constexpr bool IsBlank(std::string_view s, std::string_view chars = kSpace) {
    return s.find_first_not_of(chars) == std::string_view::npos;
}

constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c);
    return out;
}

// Equal once A-Z count as a-z.
constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// `s` begins with `prefix` once A-Z count as a-z.
constexpr bool StartsWithIgnoringCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EqualsIgnoringCase(s.substr(0, prefix.size()), prefix);
}

}  // namespace Engine::Ascii
