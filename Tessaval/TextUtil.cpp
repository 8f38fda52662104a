/*
 * Works on single code points and passes decoding and encoding on to Engine::Utf8. ASCII is
 * answered by plain comparisons, and only code points from 0x80 up reach the shared C.UTF-8 locale
 * object. The case functions and IsWordChar each have their own answer for when that locale cannot
 * be made.
 */
#include "Tessaval/TextUtil.h"

#include "Engine/Core/Utf8.h"

#include <locale.h>
#include <wctype.h>

namespace Tessaval {
namespace {

// The C.UTF-8 locale carries the Unicode case tables; plain ASCII mapping when it is missing.
locale_t Utf8Locale() {
    // Made once, on first use, and kept for the whole process. A failed newlocale is kept too, so
    // callers must test for a zero locale each time.
    static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return loc;
}

}  // namespace

std::u32string TextUtil::Decode(std::string_view s) { return Engine::Utf8::Decode(s); }
std::string TextUtil::Encode(std::u32string_view text) { return Engine::Utf8::Encode(text); }
void TextUtil::Append(std::string& out, char32_t cp) { Engine::Utf8::Append(out, cp); }
std::size_t TextUtil::Length(std::string_view s) { return Engine::Utf8::Length(s); }

char32_t TextUtil::ToUpper(char32_t cp) {
    if (cp < 0x80) return (cp >= 'a' && cp <= 'z') ? cp - 32 : cp;
    locale_t loc = Utf8Locale();
    // Without the locale a non-ASCII letter comes back unchanged.
    if (loc == static_cast<locale_t>(0)) return cp;
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(cp), loc));
}

char32_t TextUtil::ToLower(char32_t cp) {
    if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    locale_t loc = Utf8Locale();
    if (loc == static_cast<locale_t>(0)) return cp;
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp), loc));
}

std::u32string TextUtil::Upper(std::u32string text) {
    // One code point replaces one code point, so the length stays the same and positions taken
    // before the mapping still fit.
    for (char32_t& c : text) c = ToUpper(c);
    return text;
}

std::u32string TextUtil::Lower(std::u32string text) {
    for (char32_t& c : text) c = ToLower(c);
    return text;
}

bool TextUtil::IsWhiteSpace(char32_t c) {
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return true;
    if (c < 0x85) return false;
    // The range ends at U+200A, so the zero-width space U+200B is not white space here.
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Takes a wide signed type so that negative or oversized numbers can be refused before they are
// narrowed to char32_t. The surrogates 0xD800 to 0xDFFF are refused as well.
bool TextUtil::IsValidCodePoint(long long cp) {
    return cp >= 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

bool TextUtil::IsWordChar(char32_t c) {
    if (c < 0x80) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }
    locale_t loc = Utf8Locale();
    // With no locale to ask, each code point from 0x80 up counts as a word character.
    if (loc == static_cast<locale_t>(0)) return true;
    return iswalnum_l(static_cast<wint_t>(c), loc) != 0 || (c >= 0x300 && c <= 0x36F) || c == 0x203F ||
           c == 0x2040;
}

}  // namespace Tessaval
