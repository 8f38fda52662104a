/*
 * Checks case changes limited to a range of code points, the Base64 test by pattern alone and with
 * decoding, and Base64 encoding and decoding against known pairs.
 */
#include <gtest/gtest.h>

#include "Render/Utils/Base64.h"
#include "Render/Utils/Is.h"
#include "Render/Utils/StringExtension.h"

using Render::StringExtension;

TEST(StringExtension, ChangesCaseOfAPartOnly) {
    EXPECT_EQ(StringExtension::ToUpper("hello", 2), "heLLO");
    EXPECT_EQ(StringExtension::ToLower("HELLO", 1, 2), "HelLO");
    EXPECT_EQ(StringExtension::ToUpper("sceneTransition", 0, 1), "SceneTransition");
    EXPECT_EQ(StringExtension::ToUpper("\xC3\xA9t\xC3\xA9", 0), "\xC3\x89T\xC3\x89");  // code points, not bytes
    // Position 1 is the "t", although it is the third byte, because the accented letter before it
    // takes two.
    EXPECT_EQ(StringExtension::ToUpper("\xC3\xA9t\xC3\xA9", 1, 1), "\xC3\xA9T\xC3\xA9");
    // Positions and counts outside the text are clipped.
    EXPECT_EQ(StringExtension::ToUpper("abc", 5), "abc");
    EXPECT_EQ(StringExtension::ToUpper("abc", 1, 99), "aBC");
    // A start of -1 moves to 0 while the count stays 2, so both "a" and "b" change. A negative
    // count changes nothing.
    EXPECT_EQ(StringExtension::ToUpper("abc", -1, 2), "ABc");
    EXPECT_EQ(StringExtension::ToUpper("abc", 1, -2), "abc");
}

TEST(Is, Base64StringWithAndWithoutDecoding) {
    struct Case {
        const char* text;
        bool byPattern;
        bool byDecoding;
    };
    // An empty text counts as Base64 either way. "abc" lacks the padding that makes "abc=" a full
    // group of four, so it fails both ways.
    const Case cases[] = {
        {"abc=", true, true},
        {"abc", false, false},
        {"", true, true},
        {"  QUJD  ", true, true},
        {"QU JD", false, true},  // decoding skips inner white space
        {"a===", true, false},   // the pattern allows three "=", decoding does not
        {"ab=c", false, false},
        {"@@@@", false, false},
        {"iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNk+A8AAQUBAScY42YAAAAASUVORK5CYII=", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Render::Is::IsBase64String(c.text), c.byPattern) << c.text;
        EXPECT_EQ(Render::Is::IsBase64String(c.text, true), c.byDecoding) << c.text;
    }
}

TEST(Is, Base64RoundTrip) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\x00\x10", "/wAQ"},
    };
    for (const auto& [plain, encoded] : vectors) {
        // The "\xff" entry holds a zero byte, where a length search would stop after one byte, so
        // its length of 3 is given by hand.
        std::string bytes(plain, plain[0] == '\xff' ? 3 : std::char_traits<char>::length(plain));
        EXPECT_EQ(Render::Base64::Encode(bytes), encoded);
        EXPECT_EQ(Render::Base64::Decode(encoded), bytes);
    }
}
