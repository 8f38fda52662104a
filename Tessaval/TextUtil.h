#pragma once
// UTF-8 text as code points: decoding, encoding, simple case mapping, white space.
#include <cstddef>
#include <string>
#include <string_view>

namespace Tessaval {

class TextUtil {
public:
    // Invalid byte sequences decode as U+FFFD.
    static std::u32string Decode(std::string_view utf8);
    static std::string Encode(std::u32string_view text);
    static void Append(std::string& out, char32_t cp);
    static std::size_t Length(std::string_view utf8);

    // Unicode simple case mapping (one code point to one code point).
    static char32_t ToUpper(char32_t cp);
    static char32_t ToLower(char32_t cp);
    static std::u32string Upper(std::u32string text);
    static std::u32string Lower(std::u32string text);

    static bool IsWhiteSpace(char32_t cp);
    static bool IsValidCodePoint(long long cp);
    // Letters, digits, marks and connector punctuation.
    static bool IsWordChar(char32_t cp);
};

}  // namespace Tessaval
