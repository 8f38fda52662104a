/*
 * Answers the questions line layout asks about a single code point: whether a line may break
 * around it and whether it belongs to the character before it. The tests keep no state and use
 * ranges, short lists or HarfBuzz's Unicode categories.
 */
#include "Engine/Text/Unicode.h"

#include "Engine/Core/Utf8.h"

#include <hb.h>

namespace Engine::Text::Unicode {

std::u32string DecodeUtf8(std::string_view text) { return Utf8::Decode(text); }

bool IsBreakingSpace(char32_t c) {
    // The range takes in the zero width space U+200B but leaves out U+2007, a no-break space.
    // U+00A0 and U+202F are in no range and so do not break either.
    return c == U' ' || c == U'\t' || c == 0x1680 || (c >= 0x2000 && c <= 0x200B && c != 0x2007) || c == 0x205F ||
           c == 0x3000;
}

bool IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) ||    // hangul jamo
           (c >= 0x2E80 && c <= 0x2FDF) ||    // radicals
           (c >= 0x3000 && c <= 0x303F) ||    // CJK symbols and punctuation
           (c >= 0x3040 && c <= 0x30FF) ||    // kana
           (c >= 0x3100 && c <= 0x31FF) ||    // bopomofo, hangul compatibility jamo, kana extensions
           (c >= 0x3200 && c <= 0x4DBF) ||    // enclosed, compatibility, extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||    // unified ideographs
           (c >= 0xA960 && c <= 0xA97F) ||    // hangul jamo extended A
           (c >= 0xAC00 && c <= 0xD7FF) ||    // hangul syllables and jamo extended B
           (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||    // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||    // half-width and full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);    // supplementary ideographs
}

bool NoBreakBefore(char32_t c) {
    // Many of these, such as U+3002, also pass IsCjk, so a break between two CJK characters has to
    // be checked against this list and the one in NoBreakAfter as well.
    static const std::u32string_view set =
        U"!%),.:;?]}\u00A2\u00B0\u2019\u201D\u2030\u2032\u2033\u2103\u2026\u2025"
        U"\u3001\u3002\u3005\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019\u301B\u301E\u309B\u309C\u309D\u309E"
        U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
        U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u30FB\u30FC\u30FD\u30FE"
        U"\uFF01\uFF05\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF60\uFF61\uFF63\uFF64";
    return set.find(c) != std::u32string_view::npos;
}

bool NoBreakAfter(char32_t c) {
    static const std::u32string_view set =
        U"([{\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301A\u301D\uFF08\uFF3B\uFF5B\uFF5F\uFF62";
    return set.find(c) != std::u32string_view::npos;
}

bool Combines(char32_t c) {
    // The joiners U+200C and U+200D are format characters, which the mark categories below would
    // miss. Without this test a line could break inside a joined sequence.
    if (c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF)) return true;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return true;
        default:
            return false;
    }
}

}  // namespace Engine::Text::Unicode
