#include "Engine/Text/TextRenderer.h"

#include <gtest/gtest.h>

#include "Engine/IO/Files.h"
#include "Engine/Text/FontTable.h"
#include "tests/support/TestSupport.h"

using namespace Engine;
using namespace Engine::Text;

namespace {

class TextRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Files::SetContentPath((TestSupport::SourceDir() / "content").string());
        FontTable::Reload();
    }
    static TextLayout Lay(const std::string& text, FontStyle fontStyle = FontStyle::Normal,
                          const char* font = "NotoSans-Medium") {
        TextStyle s;
        s.font = FontTable::Load(font);
        s.fontSize = 20;
        s.fontStyle = fontStyle;
        s.color = {10, 20, 30, 255};
        s.verticalOverflow = VerticalWrapMode::Overflow;
        return Layout(text, s, 0, 0);
    }
    static long Ink(const Texture& t) {
        long sum = 0;
        for (const auto& p : t.GetPixels()) sum += p.a;
        return sum;
    }
};

}  // namespace

TEST_F(TextRendererTest, TextureCoversTheGlyphsInTheTextColour) {
    auto layout = Lay("Hi");
    auto drawn = RenderToTexture(layout);
    ASSERT_TRUE(drawn.texture);
    const auto& t = *drawn.texture;
    // "H" starts near the pen and its top is the cap height below the line top.
    EXPECT_GE(drawn.x, 0.0f);
    EXPECT_LT(drawn.x, 3.0f);
    const float capTop = layout.lines[0].baseline - 20 * 0.714f;
    EXPECT_NEAR(drawn.y, capTop, 1.5f);
    EXPECT_LE(t.Width(), static_cast<int>(layout.preferredWidth) + 1);
    EXPECT_NEAR(t.Height(), 20 * 0.714f, 1.5f);
    int solid = 0;
    for (const auto& p : t.GetPixels()) {
        if (p.a == 255) {
            ++solid;
            EXPECT_EQ(p.r, 10);
            EXPECT_EQ(p.b, 30);
        }
    }
    EXPECT_GT(solid, 20);

    auto red = RenderToTexture(layout, 1.0f, Color32{255, 0, 0, 255});
    EXPECT_EQ(Ink(*red.texture), Ink(t));
    auto doubled = RenderToTexture(layout, 2.0f);
    EXPECT_NEAR(doubled.texture->Width(), 2 * t.Width(), 2);
    EXPECT_NEAR(doubled.texture->Height(), 2 * t.Height(), 2);
    EXPECT_NEAR(doubled.y, drawn.y, 0.5f);  // offsets stay in layout units
}

TEST_F(TextRendererTest, SyntheticStylesAndBlankTexts) {
    auto regular = RenderToTexture(Lay("lll"));
    auto italic = RenderToTexture(Lay("lll", FontStyle::Italic));
    auto bold = RenderToTexture(Lay("lll", FontStyle::Bold));
    ASSERT_TRUE(regular.texture && italic.texture && bold.texture);
    EXPECT_GT(italic.texture->Width(), regular.texture->Width());
    EXPECT_GT(Ink(*bold.texture), Ink(*regular.texture) * 5 / 4);

    EXPECT_EQ(RenderToTexture(Lay("")).texture, nullptr);
    EXPECT_EQ(RenderToTexture(Lay("   ")).texture, nullptr);
}

TEST_F(TextRendererTest, ThaiMarksDrawAboveTheBase) {
    auto base = RenderToTexture(Lay("ก", FontStyle::Normal, "NotoSansThai-Medium"));
    auto marked = RenderToTexture(Lay("กี่", FontStyle::Normal, "NotoSansThai-Medium"));
    ASSERT_TRUE(base.texture && marked.texture);
    EXPECT_LT(marked.y, base.y - 3);
    EXPECT_GT(marked.texture->Height(), base.texture->Height() + 3);
}

TEST_F(TextRendererTest, RenderIntoBlendsAtTheOffsetAndClips) {
    auto layout = Lay("Hi");
    Texture target(100, 40, Color32{255, 255, 255, 255});
    RenderInto(layout, target, 10, 5);
    // Ink lands right of x = 10 only; the top rows (above the capital) stay white.
    bool inkLeft = false, inkRight = false;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x) {
            bool ink = target.GetPixel(x, y).r < 128;
            if (ink && x < 10) inkLeft = true;
            if (ink && x >= 10) inkRight = true;
        }
    EXPECT_FALSE(inkLeft);
    EXPECT_TRUE(inkRight);
    EXPECT_EQ(target.GetPixel(50, 39), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(target.GetPixel(11, 40 - 1 - 12).a, 255);  // opaque stays opaque under text

    Texture untouched(20, 20);
    RenderInto(layout, untouched, -1000, -1000);
    EXPECT_EQ(Ink(untouched), 0);
}

TEST_F(TextRendererTest, GlyphCacheKeepsWhatWasDrawnRecentlyWithinItsBound) {
    // Room for 28 glyphs, trimmed to 21: each text below has 10 glyphs of its own.
    SetGlyphCacheLimits({28, std::size_t(1) << 20});
    const auto a = Lay("ABCDEFGHIJ"), b = Lay("KLMNOPQRST"), c = Lay("abcdefghij");
    const auto rasterized = [] { return GlyphCacheState().rasterized; };
    const auto firstA = RenderToTexture(a);
    RenderToTexture(b);
    const std::uint64_t afterAB = rasterized();
    RenderToTexture(a);  // drawn again: from the cache, and now more recent than b
    EXPECT_EQ(rasterized(), afterAB);
    RenderToTexture(c);  // 30 glyphs: before the next text, the oldest (b's) go until 21 are left
    RenderToTexture(a);
    EXPECT_EQ(rasterized(), afterAB + 10) << "a stayed";
    EXPECT_LE(GlyphCacheState().glyphs, 28u);
    const auto againB = RenderToTexture(b);
    EXPECT_EQ(rasterized(), afterAB + 19) << "9 of b's glyphs were dropped and are rendered again";
    // What comes back is the same picture.
    const auto secondA = RenderToTexture(a);
    EXPECT_EQ(firstA.texture->GetPixels(), secondA.texture->GetPixels());

    // The byte bound works the same way: one text's glyphs alone pass it, the cache stays near it.
    SetGlyphCacheLimits({4096, 2000});
    for (const auto* t : {&a, &b, &c, &a}) RenderToTexture(*t);
    EXPECT_LE(GlyphCacheState().bytes, 2000u + 10 * (64 + 20 * 20)) << "at most one text past the bound";
    SetGlyphCacheLimits({});
}
