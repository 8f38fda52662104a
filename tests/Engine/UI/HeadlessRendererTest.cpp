#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "Engine/UI/HeadlessRenderer.h"

using namespace Engine::UI;

namespace {
std::vector<RenderVertex> Quad(float x, float y, float w, float h, Color c) {
    return {{x, y, 0, 0, c}, {x + w, y, 1, 0, c}, {x + w, y + h, 1, 1, c}, {x, y + h, 0, 1, c}};
}
const std::vector<int> kQuad{0, 1, 2, 0, 2, 3};

std::array<int, 4> At(const FramePixels& f, int x, int y) {
    const auto* p = &f.rgba[(static_cast<std::size_t>(y) * f.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}
}  // namespace

TEST(HeadlessRenderer, FillsBlendsTexturesAndClips) {
    HeadlessRenderer r(40, 20);
    r.BeginFrame({0, 0, 0, 1});
    r.DrawTriangles(nullptr, Quad(0, 0, 10, 10, {1, 0, 0, 1}), kQuad);
    // Half-transparent white over the red square's right half.
    r.DrawTriangles(nullptr, Quad(5, 0, 10, 10, {1, 1, 1, 0.5f}), kQuad);
    // A 2x1 texture (green | blue) tinted to half its brightness.
    std::uint8_t px[8] = {0, 255, 0, 255, 0, 0, 255, 255};
    TextureSource tex{1, 1, 2, 1, px};
    r.DrawTriangles(&tex, Quad(20, 0, 20, 10, {0.5f, 0.5f, 0.5f, 1}), kQuad);
    // Clipped: only x 0..4 of this row band may change.
    r.SetClip(PixelRect{0, 15, 5, 5});
    r.DrawTriangles(nullptr, Quad(0, 12, 40, 8, {0, 0, 1, 1}), kQuad);
    r.SetClip(std::nullopt);
    auto f = r.ReadPixels();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->width, 40);
    EXPECT_EQ(At(*f, 2, 2), (std::array<int, 4>{255, 0, 0, 255}));
    auto mixed = At(*f, 7, 2);
    EXPECT_NEAR(mixed[0], 255, 2);
    EXPECT_NEAR(mixed[1], 128, 3);
    auto right = At(*f, 12, 2);
    EXPECT_NEAR(right[1], 128, 3);
    EXPECT_NEAR(right[0], 128, 3);
    auto g = At(*f, 24, 5), b = At(*f, 36, 5);
    EXPECT_NEAR(g[1], 128, 3);
    EXPECT_EQ(g[2], 0);
    EXPECT_NEAR(b[2], 128, 3);
    EXPECT_EQ(b[1], 0);
    EXPECT_EQ(At(*f, 2, 17)[2], 255);   // inside the clip
    EXPECT_EQ(At(*f, 2, 13)[2], 0);     // above it
    EXPECT_EQ(At(*f, 10, 17)[2], 0);    // right of it
}

TEST(HeadlessRenderer, EmptyClipHidesEverythingAndResizeKeepsDrawing) {
    HeadlessRenderer r(8, 8);
    r.SetSize(16, 4);
    r.BeginFrame({0, 0, 0, 1});
    r.SetClip(PixelRect{0, 0, 0, 0});
    r.DrawTriangles(nullptr, Quad(0, 0, 16, 4, {1, 1, 1, 1}), kQuad);
    auto f = r.ReadPixels();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->width, 16);
    EXPECT_EQ(f->height, 4);
    EXPECT_EQ(At(*f, 3, 2)[0], 0);
}

TEST(HeadlessRenderer, DrawsATexturesCurrentPixels) {
    HeadlessRenderer r(4, 4);
    std::uint8_t px[4] = {255, 0, 0, 255};
    TextureSource tex{7, 1, 1, 1, px};
    r.BeginFrame({0, 0, 0, 1});
    r.DrawTriangles(&tex, Quad(0, 0, 4, 4, {1, 1, 1, 1}), kQuad);
    EXPECT_EQ(At(*r.ReadPixels(), 1, 1)[0], 255);
    px[0] = 0;
    px[1] = 255;
    tex.version = 2;
    r.BeginFrame({0, 0, 0, 1});
    r.DrawTriangles(&tex, Quad(0, 0, 4, 4, {1, 1, 1, 1}), kQuad);
    auto f = r.ReadPixels();
    EXPECT_EQ(At(*f, 1, 1)[0], 0);
    EXPECT_EQ(At(*f, 1, 1)[1], 255);
}

TEST(HeadlessRenderer, TrianglesSharingAnEdgeCoverEachPixelOnce) {
    // A half-transparent quad and a fan over fractional positions: double-drawn pixels would be brighter.
    HeadlessRenderer r(32, 32);
    r.BeginFrame({0, 0, 0, 1});
    r.DrawTriangles(nullptr, Quad(2.3f, 1.7f, 20.4f, 13.9f, {1, 1, 1, 0.5f}), kQuad);
    Color c{1, 1, 1, 0.5f};
    std::vector<RenderVertex> fan{{16, 24, 0, 0, c}, {8, 18, 0, 0, c}, {24, 18, 0, 0, c}, {24, 30, 0, 0, c},
                                  {8, 30, 0, 0, c}};
    r.DrawTriangles(nullptr, fan, {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1});
    auto f = r.ReadPixels();
    ASSERT_TRUE(f);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            int v = At(*f, x, y)[0];
            EXPECT_TRUE(v == 0 || std::abs(v - 128) <= 1) << x << "," << y << " = " << v;
        }
    // Pixel centres decide coverage: the quad spans columns 2..22 and rows 1..15.
    EXPECT_EQ(At(*f, 2, 5)[0], 128);
    EXPECT_EQ(At(*f, 1, 5)[0], 0);
    EXPECT_EQ(At(*f, 22, 5)[0], 128);
    EXPECT_EQ(At(*f, 23, 5)[0], 0);
    EXPECT_EQ(At(*f, 5, 1)[0], 0);
    EXPECT_EQ(At(*f, 5, 2)[0], 128);
    EXPECT_EQ(At(*f, 5, 15)[0], 128);
    EXPECT_EQ(At(*f, 5, 16)[0], 0);
}

namespace {
// A square texture from a function of the texel (x, y from the top) to RGBA.
template <typename F>
std::vector<std::uint8_t> Pattern(int size, F f) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::array<std::uint8_t, 4> c = f(x, y);
            std::copy(c.begin(), c.end(), px.begin() + (static_cast<std::ptrdiff_t>(y) * size + x) * 4);
        }
    return px;
}

FramePixels DrawScaled(const std::vector<std::uint8_t>& px, int size, int drawn, Color clear) {
    HeadlessRenderer r(drawn, drawn);
    TextureSource tex{1, 1, size, size, px.data()};
    r.BeginFrame(clear);
    r.DrawTriangles(&tex, Quad(0, 0, static_cast<float>(drawn), static_cast<float>(drawn), {1, 1, 1, 1}), kQuad);
    return *r.ReadPixels();
}
}  // namespace

TEST(HeadlessRenderer, AlphaEdgedDiscOverWhiteStaysWhiteEnlargedAndReduced) {
    // White everywhere, alpha falling off over the disc's edge: transparent texels must not darken it.
    const int n = 32;
    auto disc = Pattern(n, [&](int x, int y) {
        double d = std::hypot(x + 0.5 - n / 2.0, y + 0.5 - n / 2.0);
        double a = std::clamp(n / 2.0 - 2 - d, 0.0, 1.0);
        return std::array<std::uint8_t, 4>{255, 255, 255, static_cast<std::uint8_t>(a * 255)};
    });
    for (int drawn : {200, 45, 7}) {
        auto f = DrawScaled(disc, n, drawn, {1, 1, 1, 1});
        int lowest = 255;
        for (std::size_t i = 0; i < f.rgba.size(); i += 4)
            for (int c = 0; c < 3; ++c) lowest = std::min<int>(lowest, f.rgba[i + c]);
        EXPECT_GE(lowest, 245) << "drawn at " << drawn;
        // Over black the same draw shows the disc with a soft edge.
        auto onBlack = DrawScaled(disc, n, drawn, {0, 0, 0, 1});
        EXPECT_GE(At(onBlack, drawn / 2, drawn / 2)[0], 250) << "drawn at " << drawn;
        EXPECT_LE(At(onBlack, 0, 0)[0], 2);
        bool soft = false;
        for (std::size_t i = 0; i < onBlack.rgba.size(); i += 4) soft = soft || (onBlack.rgba[i] > 30 && onBlack.rgba[i] < 220);
        EXPECT_TRUE(soft) << "drawn at " << drawn;
    }
}

TEST(HeadlessRenderer, EnlargedCheckerIsFilteredIntoAGradient) {
    auto checker = Pattern(2, [](int x, int y) {
        std::uint8_t v = (x + y) % 2 ? 255 : 0;
        return std::array<std::uint8_t, 4>{v, v, v, 255};
    });
    auto f = DrawScaled(checker, 2, 400, {0, 0, 0, 1});
    std::set<int> levels;
    for (int x = 0; x < 400; ++x) levels.insert(At(f, x, 100)[0]);
    EXPECT_GT(levels.size(), 100u);
    // The texel centres keep their own colour.
    EXPECT_LE(At(f, 100, 100)[0], 2);
    EXPECT_GE(At(f, 300, 100)[0], 253);
}

TEST(HeadlessRenderer, FineStripesReducedFourTimesGiveAnEvenGrey) {
    // One white column in three: nearest-texel reduction shows bands, a filtered one an even third.
    auto stripes = Pattern(300, [](int x, int) {
        std::uint8_t v = x % 3 == 0 ? 255 : 0;
        return std::array<std::uint8_t, 4>{v, v, v, 255};
    });
    auto f = DrawScaled(stripes, 300, 75, {0, 0, 0, 1});
    // The outermost pixels also weigh the texture's clamped border.
    int lo = 255, hi = 0;
    for (int y = 2; y < 73; ++y)
        for (int x = 2; x < 73; ++x) {
            lo = std::min(lo, At(f, x, y)[0]);
            hi = std::max(hi, At(f, x, y)[0]);
        }
    EXPECT_GE(lo, 85 - 6);
    EXPECT_LE(hi, 85 + 6);
}
