/*
 * Pins down text helpers that work on bytes and know only ASCII: trimming by a given set of
 * characters, lowering, and comparing without regard to case. The recurring concern is that bytes
 * of multi-byte UTF-8 characters pass through untouched.
 */
#include "Engine/Core/Ascii.h"

#include <gtest/gtest.h>

namespace Ascii = Engine::Ascii;

TEST(AsciiTest, TrimAndBlank) {
    struct Case {
        const char* why;
        std::string_view text;
        std::string_view chars;
        std::string_view trimmed;
    } cases[] = {
        {"all six white-space bytes go", " \t\n\v\f\rab c\r\n", Ascii::kSpace, "ab c"},
        {"only space", " \t ", Ascii::kSpace, ""},
        {"empty", "", Ascii::kSpace, ""},
        {"a no-break space is no ASCII space", "\xC2\xA0x\xC2\xA0", Ascii::kSpace, "\xC2\xA0x\xC2\xA0"},
        {"a narrower set keeps the rest", "\f x \f", " ", "\f x \f"},
        {"a narrower set trims its own", "\t x\n", " \t\n", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Ascii::Trim(c.text, c.chars), c.trimmed);
        // Blank has to mean the same as trimming to nothing, for the same set of characters, so
        // each row checks both functions.
        EXPECT_EQ(Ascii::IsBlank(c.text, c.chars), c.trimmed.empty());
    }
}

TEST(AsciiTest, LowerAndCompareTouchOnlyAsciiLetters) {
    EXPECT_EQ(Ascii::Lower("AbZ-09@[`\xC3\x84"), "abz-09@[`\xC3\x84");  // '@' and '[' border 'A'..'Z'
    struct Case {
        const char* why;
        std::string_view a, b;
        bool equal;
    } cases[] = {
        {"case differs", "TRUE", "true", true},
        {"sizes differ", "true", "true ", false},
        {"letters differ", "true", "trux", false},
        {"non-ASCII bytes compare as they are", "\xC3\x84", "\xC3\xA4", false},
        {"both empty", "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Ascii::EqualsIgnoringCase(c.a, c.b), c.equal);
        // Swapping the arguments tests the unequal sizes with the shorter text on either side.
        EXPECT_EQ(Ascii::EqualsIgnoringCase(c.b, c.a), c.equal);
    }
    EXPECT_TRUE(Ascii::StartsWithIgnoringCase("HTTPS://x", "https://"));
    EXPECT_TRUE(Ascii::StartsWithIgnoringCase("ab", ""));
    EXPECT_FALSE(Ascii::StartsWithIgnoringCase("http", "https://"));  // shorter than the prefix
    // The second bytes, 0x84 and 0xA4, differ by 0x20, just as 'A' and 'a' do, so folding case by
    // that bit alone would wrongly match them.
    EXPECT_FALSE(Ascii::StartsWithIgnoringCase("\xC3\x84x", "\xC3\xA4"));
}
