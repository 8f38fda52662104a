#pragma once
// The character classes line layout needs.
#include <string>
#include <string_view>

namespace Engine::Text::Unicode {

// Invalid or truncated sequences read as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

// White space a line may break after (not the no-break spaces).
bool IsBreakingSpace(char32_t c);
// Ideographs, kana, hangul, CJK symbols and full-width forms: a line may break between two.
bool IsCjk(char32_t c);
// Closing punctuation and small kana that must not start a line.
bool NoBreakBefore(char32_t c);
// Opening brackets that must not end a line.
bool NoBreakAfter(char32_t c);
// Combining marks and joiners: they stay with the character before them.
bool Combines(char32_t c);

}  // namespace Engine::Text::Unicode
