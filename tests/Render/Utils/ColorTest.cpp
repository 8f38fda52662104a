/*
 * Checks how colour text is parsed into a ColorRgba and how colours are written back as hex.
 * ToRGBAObj accepts hex text and functional text such as rgb(...), and does not throw on text it
 * cannot read. The hex writers are tested on the same kinds of input, and the last test checks the
 * debug lines written for text in neither form.
 */
#include <gtest/gtest.h>

#include "Render/Utils/Color.h"
#include "Render/Utils/LogLog.h"
#include "tests/support/TestSupport.h"

using Render::Color;
using Render::ColorRgba;

TEST(Color, ToRGBAObjReadsHexAndFunctionalText) {
    struct Case {
        const char* text;
        ColorRgba expected;
    };
    const Case cases[] = {
        {"#fff", {255, 255, 255, 1}},
        {"#FFF", {255, 255, 255, 1}},
        {"#a1f", {170, 17, 255, 1}},
        {"#FF8000", {255, 128, 0, 1}},
        {"#ff8000", {255, 128, 0, 1}},
        {"#12345", {0, 0, 0, 0}},    // neither 3 nor 6 digits
        {"#12345g", {0, 0, 0, 1}},   // 6 characters, not hex
        {"#xyz", {0, 0, 0, 1}},
        {"rgba(255, 0, 0, 0.5)", {255, 0, 0, 0.5f}},
        {"RGB(1,2,3)", {1, 2, 3, 1}},
        {"color: rgb(10,20,30);", {10, 20, 30, 1}},
        {"rgba(1,2,3,1)", {1, 2, 3, 1}},
        {"hsl(120,100,50)", {120, 100, 50, 1}},
        {"rgba(0,0,0,0)", {0, 0, 0, 0}},    // a plain 0 alpha does not match
        {"rgb(1,  2, 3)", {0, 0, 0, 0}},    // two spaces
        {"rgb(300,999,256)", {255, 255, 255, 1}},
        {"rgba(1,2,3,.5)", {1, 2, 3, 0.5f}},
        {"red", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
    };
    // A three-digit colour doubles its digits, so #a1f is aa, 11, ff, or 170, 17, 255. Channels
    // above 255 are capped. Unreadable text gives zeros with alpha 0, but six characters after "#"
    // pass the length test, so bad digits there keep alpha 1.
    for (const auto& c : cases) {
        ColorRgba got = Color::ToRGBAObj(c.text);
        EXPECT_EQ(got, c.expected) << c.text << " -> " << got.r << "," << got.g << "," << got.b << "," << got.a;
    }
}

TEST(Color, HexTextAlwaysHasTwoDigitsAComponent) {
    EXPECT_EQ(Color::ToHex("#a1f"), "#AA11FF");
    EXPECT_EQ(Color::ToHex("rgb(300,0,5)"), "#FF0005");
    EXPECT_EQ(Color::ToHex("nothing"), "#000000");
    // Alpha is scaled to 255 and rounded: 0.5 gives 127.5, then 128, which is 80 in hex, and 0.2
    // gives 51, which is 33.
    EXPECT_EQ(Color::ToRGBAHex("rgba(255, 0, 0, 0.5)"), "#FF000080");
    EXPECT_EQ(Color::ToRGBAHex("#fff"), "#FFFFFFFF");
    EXPECT_EQ(Color::ToRGBAHex("rgba(0,0,0,0.2)"), "#00000033");
    EXPECT_EQ(Color::ToRGBAHex("bad"), "#00000000");
}

TEST(Color, UnreadableTextWritesADebugLine) {
    TestSupport::ConsoleCapture capture;
    Engine::Console::SetQuiet(true);
    Render::LogLog::enableDebug = true;
    Color::ToRGBAObj("#12345");
    Color::ToRGBAObj("blue");
    Color::ToRGBAObj("#12345g");
    // These switches are global, so they are restored before the assertions: a failing ASSERT_EQ
    // leaves the test at once and would skip the reset.
    Render::LogLog::enableDebug = false;
    Engine::Console::SetQuiet(false);
    // Three calls give two lines, because "#12345g" has the right length and is not reported.
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_NE(capture.Lines()[0].find("] hex string format invalid: #12345</color>"), std::string::npos);
    EXPECT_NE(capture.Lines()[1].find("] input string format invalid: blue</color>"), std::string::npos);
}
