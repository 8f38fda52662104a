/*
 * Exercises text layout end to end: font lookup, wrapping, preferred sizes, shaping, alignment and
 * truncation. Fonts are loaded once for the suite, then a test typically takes a style from the
 * fixture, lays text out in a box and inspects the resulting lines and glyphs. Many expected
 * numbers come from PreferredWidth and the font's line height rather than from fixed pixels, so
 * boxes are sized relative to the text they must hold or split.
 */
#include "Engine/Text/TextLayout.h"

#include <gtest/gtest.h>

#include "Engine/IO/Files.h"
#include "Engine/Text/FontTable.h"
#include "Engine/Text/Unicode.h"
#include "tests/support/TestSupport.h"

using namespace Engine::Text;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // Runs once before the suite's tests, so they share one font table. The content path is set
    // before the reload and the later font loads.
    static void SetUpTestSuite() {
        Engine::Files::SetContentPath((TestSupport::SourceDir() / "content").string());
        FontTable::Reload();
    }
    static TextStyle Style(const std::string& font, float size = 20) {
        TextStyle s;
        s.font = FontTable::Load(font);
        s.fontSize = size;
        return s;
    }
    // The text of each shown line.
    static std::vector<std::u32string> LineTexts(const TextLayout& l, const std::string& utf8) {
        // Line offsets count code points, not bytes, so the text must be decoded before it is cut:
        // "日本語" spans three positions but nine bytes.
        auto cps = Unicode::DecodeUtf8(utf8);
        std::vector<std::u32string> out;
        // The end offset is exclusive, so end - start is the length.
        for (const auto& line : l.lines) out.push_back(cps.substr(line.start, line.end - line.start));
        return out;
    }
};

}  // namespace

TEST_F(TextLayoutTest, FontTableNamesTheSixFontsAndPicksCollectionFaces) {
    struct Case {
        const char* name;
        const char* family;
    } cases[] = {
        {"NotoSans-Medium", "Noto Sans"},
        {"NotoSansCJKtc-Medium", "Noto Sans CJK TC"},
        {"NotoSansCJKsc-Medium", "Noto Sans CJK SC"},
        {"NotoSansCJKjp-Medium", "Noto Sans CJK JP"},
        {"NotoSansCJKkr-Medium", "Noto Sans CJK KR"},
        {"NotoSansThai-Medium", "Noto Sans Thai"},
    };
    for (const auto& c : cases) {
        auto font = FontTable::Load(c.name);
        ASSERT_TRUE(font) << c.name;
        EXPECT_EQ(font->Primary().Family(), c.family);
        EXPECT_EQ(font, FontTable::Load(c.name));  // one object per name
    }
    // Capturing starts before the first failing load, so that a message from either call would be
    // counted.
    TestSupport::ConsoleCapture console;
    EXPECT_EQ(FontTable::Load("Arial"), nullptr);
    EXPECT_EQ(FontTable::Load("Arial"), nullptr);
    EXPECT_EQ(console.Lines().size(), 1u);  // reported once
    // The Thai font borrows Latin letters and ideographs from the fallbacks.
    auto thai = FontTable::Load("NotoSansThai-Medium");
    EXPECT_EQ(thai->FaceFor(U'A')->Family(), "Noto Sans");
    EXPECT_EQ(thai->FaceFor(U'中')->Family(), "Noto Sans CJK JP");
    EXPECT_EQ(thai->FaceFor(U'ก')->Family(), "Noto Sans Thai");
}

TEST_F(TextLayoutTest, WrappedParagraphLineCountAndPreferredHeight) {
    auto style = Style("NotoSans-Medium");
    const std::string text = "The quick brown fox jumps over the lazy dog";
    // One unit of slack keeps rounding from pushing "jumps" down, yet is too little for "over", so
    // the break falls at one known place.
    const float width = PreferredWidth("The quick brown fox jumps", style) + 1;
    auto layout = Layout(text, style, width, 1000);
    ASSERT_EQ(layout.LineCount(), 2);
    // The space at the wrap stays in the first line's range although its width is ignored, so the
    // two ranges together cover the whole text.
    EXPECT_EQ(LineTexts(layout, text), (std::vector<std::u32string>{U"The quick brown fox jumps ", U"over the lazy dog"}));
    // The space at the wrap does not count toward the line's width.
    EXPECT_FLOAT_EQ(layout.lines[0].width, width - 1);
    const float lineHeight = style.font->LineHeight(20);
    // Line height scales with font size: 20 * 1.362 = 27.24.
    EXPECT_NEAR(lineHeight, 20 * 1.362f, 0.01f);
    EXPECT_FLOAT_EQ(layout.preferredHeight, 2 * lineHeight);
    EXPECT_FLOAT_EQ(PreferredHeight(text, style, width), 2 * lineHeight);
    // The preferred width is that of the unwrapped text, not of the widest line shown.
    EXPECT_FLOAT_EQ(layout.preferredWidth, PreferredWidth(text, style));
    EXPECT_FLOAT_EQ(layout.lines[1].top - layout.lines[0].top, lineHeight);

    // Spacing scales the step from line to line, not the first line's own height: two lines at 0.5
    // need 1 + 0.5 = 1.5 line heights.
    style.lineSpacing = 0.5f;
    EXPECT_FLOAT_EQ(PreferredHeight(text, style, width), 1.5f * lineHeight);
    // The preferred width always fits on one line.
    EXPECT_EQ(Layout(text, style, PreferredWidth(text, style), 1000).LineCount(), 1);
}

TEST_F(TextLayoutTest, LineBreaksInsideLongWordsAndAtNewlines) {
    auto style = Style("NotoSans-Medium");
    // The word has no space to break at, so it has to be split between characters to stay within
    // 50 units.
    auto word = Layout("Supercalifragilistic", style, 50, 1000);
    EXPECT_GT(word.LineCount(), 2);
    for (const auto& line : word.lines) EXPECT_LE(line.width, 50.01f);

    // A newline opens a line even when nothing follows, so "a\n" has two lines. "\r\n" is a single
    // break, and only the empty string has no lines.
    struct Case {
        const char* text;
        int lines;
    } cases[] = {{"", 0}, {"a", 1}, {"a\n", 2}, {"a\n\nb", 3}, {"a\r\nb", 2}, {" ", 1}};
    for (const auto& c : cases) {
        auto l = Layout(c.text, style, 500, 1000);
        EXPECT_EQ(l.LineCount(), c.lines) << '"' << c.text << '"';
        // Empty lines take full height too: "a\n\nb" needs three line heights.
        EXPECT_FLOAT_EQ(l.preferredHeight, c.lines == 0 ? 0 : style.font->LineHeight(20) * c.lines) << c.text;
    }
    EXPECT_EQ(Layout("a\r\nb", style, 500, 1000).glyphs.size(), 2u);  // no glyph for "\r"

    // With horizontal overflow the box width no longer causes wrapping, so 25 characters stay on
    // one line in a box 30 wide.
    style.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(Layout("The quick brown fox jumps", style, 30, 1000).LineCount(), 1);
}

TEST_F(TextLayoutTest, CjkWrapsBetweenCharactersButNotBeforeClosingMarks) {
    auto style = Style("NotoSansCJKjp-Medium");
    // Full-width characters are one em wide: three fit in 3.5 em.
    const std::string plain = "日本語のテキストを";
    auto l = Layout(plain, style, 70, 1000);
    EXPECT_EQ(LineTexts(l, plain), (std::vector<std::u32string>{U"日本語", U"のテキ", U"ストを"}));

    const std::string marks = "今日は。晴れ";
    // Three characters would fit, but that would leave "。" at the start of the second line. The
    // character before it moves down as well, which shortens the first line to two.
    auto k = Layout(marks, style, 70, 1000);
    auto lines = LineTexts(k, marks);
    EXPECT_EQ(lines, (std::vector<std::u32string>{U"今日", U"は。晴", U"れ"}));

    // Latin words between ideographs still wrap at spaces.
    const std::string mixed = "中文 hello world";
    auto m = Layout(mixed, style, PreferredWidth("中文 hello", style) + 1, 1000);
    EXPECT_EQ(LineTexts(m, mixed), (std::vector<std::u32string>{U"中文 hello ", U"world"}));
}

TEST_F(TextLayoutTest, ThaiAndCombiningMarksAreShaped) {
    auto thai = Style("NotoSansThai-Medium", 100);
    // The boxes below have zero height. Truncation would drop their only line and leave no glyphs
    // to inspect.
    thai.verticalOverflow = VerticalWrapMode::Overflow;
    // Base, upper vowel and tone mark: one character on the line, the marks without advance.
    auto stacked = Layout("ปี่", thai, 0, 0);
    ASSERT_EQ(stacked.glyphs.size(), 3u);
    // A cluster is the code point index where a group starts, so both marks report the index of
    // their base, 0.
    for (const auto& g : stacked.glyphs) EXPECT_EQ(g.cluster, 0);
    EXPECT_FLOAT_EQ(stacked.preferredWidth, PreferredWidth("ป", thai));
    // The tone mark takes another form over a vowel than alone, and beside a tall consonant the
    // marks move left of the consonant's right edge.
    auto alone = Layout("ก่", thai, 0, 0);
    auto over = Layout("กี่", thai, 0, 0);
    ASSERT_EQ(alone.glyphs.size(), 2u);
    ASSERT_EQ(over.glyphs.size(), 3u);
    // Index 1 and index 2 hold the same tone mark, first directly on the consonant and then above
    // a vowel.
    EXPECT_NE(alone.glyphs[1].glyph, over.glyphs[2].glyph);
    EXPECT_LT(stacked.glyphs[2].x, over.glyphs[2].x);

    // "e" + combining acute composes to one glyph: fewer glyphs than code points.
    auto latin = Style("NotoSans-Medium");
    auto composed = Layout("e\xCC\x81x", latin, 500, 1000);
    EXPECT_EQ(composed.glyphs.size(), 2u);
    // Clusters refer to the source text, not to the glyph list: "x" is the second glyph but code
    // point 2, after "e" and the accent.
    EXPECT_EQ(composed.glyphs[1].cluster, 2);
}

TEST_F(TextLayoutTest, NineAlignmentsPlaceTheLineInTheBox) {
    auto style = Style("NotoSans-Medium");
    const float w = PreferredWidth("Hi", style), h = style.font->LineHeight(20);
    // Tops grow downward from the box's upper edge. With a line height of 27.24 in a box 100 high,
    // middle gives 36.38 and lower gives 72.76.
    struct Case {
        TextAnchor anchor;
        float x, top;
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 0},
        {TextAnchor::UpperCenter, (200 - w) / 2, 0},
        {TextAnchor::UpperRight, 200 - w, 0},
        {TextAnchor::MiddleLeft, 0, (100 - h) / 2},
        {TextAnchor::MiddleCenter, (200 - w) / 2, (100 - h) / 2},
        {TextAnchor::MiddleRight, 200 - w, (100 - h) / 2},
        {TextAnchor::LowerLeft, 0, 100 - h},
        {TextAnchor::LowerCenter, (200 - w) / 2, 100 - h},
        {TextAnchor::LowerRight, 200 - w, 100 - h},
    };
    for (const auto& c : cases) {
        style.alignment = c.anchor;
        auto l = Layout("Hi", style, 200, 100);
        ASSERT_EQ(l.LineCount(), 1);
        EXPECT_NEAR(l.lines[0].x, c.x, 0.001f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(l.lines[0].top, c.top, 0.001f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(l.glyphs[0].x, c.x, 0.5f);
        // A glyph's y is the baseline, which lies one ascent below the line top.
        EXPECT_NEAR(l.glyphs[0].y, c.top + style.font->Ascent(20), 0.001f);
    }
    // Each line of a centred paragraph is centred on its own width.
    style.alignment = TextAnchor::UpperCenter;
    auto two = Layout("Hi\nHello there", style, 400, 100);
    EXPECT_NEAR(two.lines[0].x, (400 - two.lines[0].width) / 2, 0.001f);
    EXPECT_NEAR(two.lines[1].x, (400 - two.lines[1].width) / 2, 0.001f);
}

TEST_F(TextLayoutTest, VerticalTruncateShowsOnlyWholeLines) {
    auto style = Style("NotoSans-Medium");
    const float h = style.font->LineHeight(20);
    // The third line would need 3 * h and only 2.5 * h is available, so it is dropped whole rather
    // than cut.
    auto truncated = Layout("one\ntwo\nthree", style, 500, 2.5f * h);
    EXPECT_EQ(truncated.LineCount(), 2);
    EXPECT_EQ(truncated.totalLineCount, 3);
    EXPECT_TRUE(truncated.truncated);
    EXPECT_FLOAT_EQ(truncated.preferredHeight, 3 * h);  // still what the whole text needs
    // The rule holds for the first line too: a box of half a line shows nothing.
    EXPECT_EQ(Layout("one", style, 500, h / 2).LineCount(), 0);

    style.verticalOverflow = VerticalWrapMode::Overflow;
    auto all = Layout("one\ntwo\nthree", style, 500, 2.5f * h);
    EXPECT_EQ(all.LineCount(), 3);
    EXPECT_FALSE(all.truncated);
}

TEST_F(TextLayoutTest, BoldWidensAndDegenerateStylesGiveNothing) {
    auto style = Style("NotoSans-Medium");
    const float normal = PreferredWidth("Bold text", style);
    style.fontStyle = FontStyle::Bold;
    // Bold adds a 24th of the font size per character, spaces included: nine characters at size 20
    // gain 9 * 20 / 24 = 7.5.
    EXPECT_NEAR(PreferredWidth("Bold text", style), normal + 9 * 20 / 24.0f, 0.01f);
    style.fontStyle = FontStyle::Italic;
    // Italic leaves the advances alone, so the measured width must not change.
    EXPECT_FLOAT_EQ(PreferredWidth("Bold text", style), normal);

    // No font is loaded into this style, and layout must answer with zero lines instead of
    // failing.
    TextStyle none;
    EXPECT_EQ(Layout("text", none, 100, 100).LineCount(), 0);
    auto zero = Style("NotoSans-Medium", 0);
    EXPECT_EQ(PreferredWidth("text", zero), 0);
    // Invalid UTF-8 still lays out (as replacement characters).
    EXPECT_EQ(Layout("a\xFF\xC3", Style("NotoSans-Medium"), 500, 100).glyphs.size(), 3u);
}
