/*
 * Drives SdlRenderer's drawing on a memory surface and reads the resulting pixels back. A frame
 * goes BeginFrame, DrawTriangles, ReadPixels, and EndFrame where a test depends on frames being
 * counted. The tests follow a texture from its source pixels through upload, reduced levels and
 * new versions to its release from the cache, which identifies it by the key and version in
 * TextureSource. Others check how a screen is fitted into an output of another size. Screen
 * coordinates run down from the top left.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "Engine/Core/ResetRegistry.h"
#include "Engine/Graphics/TextureBudget.h"
#include "Engine/UI/HeadlessRenderer.h"
#include "Engine/UI/SdlRenderer.h"

using namespace Engine::UI;

namespace {

// The SDL drawing path on SDL's software renderer over a surface: no window, no custom blend modes,
// so textures go up straight with their colour bled into transparent texels. The surface may be
// larger than the screen (as a window's drawable is).
class SurfaceRenderer : public SdlRenderer {
public:
    // An output size of 0 means the same as the screen. The RGBA32 format puts red, green, blue
    // and alpha in that byte order in memory on every platform, which Out relies on.
    SurfaceRenderer(int w, int h, int outW = 0, int outH = 0) : w_(w), h_(h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, outW > 0 ? outW : w, outH > 0 ? outH : h, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface_) Attach(SDL_CreateSoftwareRenderer(surface_));
    }
    // The order matters: the software renderer draws into the surface, so it has to be let go
    // before the surface is freed. The base destructor would be too late, since it runs after this
    // one.
    ~SurfaceRenderer() override {
        Detach();
        if (surface_) SDL_FreeSurface(surface_);
    }
    std::string Name() const override { return "surface"; }
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    void SetSize(int, int) override {}
    bool SetFullScreenWindow(bool) override { return false; }
    bool IsFullScreenWindow() const override { return false; }
    bool DrawsEveryFrame() const override { return true; }
    // A pixel of the whole surface, bars included: red, green, blue.
    std::array<int, 3> Out(int x, int y) const {
        // Rows are stepped by pitch, not by width times 4, because SDL may pad them. The position
        // must lie inside the surface; nothing checks it.
        const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

private:
    SDL_Surface* surface_ = nullptr;
    int w_, h_;
};

// The corners run from the top left through the top right, with texture coordinates 0 to 1 in the
// same directions, so the picture's first row lands at y0. The order must match the indices in
// kTwo.
std::vector<RenderVertex> Quad(float x0, float y0, float x1, float y1, Color c = {1, 1, 1, 1}) {
    return {{x0, y0, 0, 0, c}, {x1, y0, 1, 0, c}, {x1, y1, 1, 1, c}, {x0, y1, 0, 1, c}};
}
// Two triangles that share the diagonal from corner 0 to corner 2.
const std::vector<int> kTwo{0, 1, 2, 0, 2, 3};

// The red, green and blue of the first pixel of a frame.
std::array<int, 3> First(const std::optional<FramePixels>& f) {
    // No byte can be -1, so a missing or empty frame fails the comparison instead of being read
    // out of range.
    if (!f || f->rgba.empty()) return {-1, -1, -1};
    return {f->rgba[0], f->rgba[1], f->rgba[2]};
}

}  // namespace

TEST(SdlRenderer, AlphaEdgedDiscOverWhiteStaysWhiteOnTheStraightAlphaPath) {
    const int n = 32;
    std::vector<std::uint8_t> disc(static_cast<std::size_t>(n) * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            double d = std::hypot(x + 0.5 - n / 2.0, y + 0.5 - n / 2.0);
            // Alpha is full up to 13 pixels from the centre and falls to 0 at 14: at a distance of
            // 13.5 it is 0.5 * 255, cut to 127. The colour stays white even where alpha is 0.
            disc[(static_cast<std::size_t>(y) * n + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::clamp(n / 2.0 - 2 - d, 0.0, 1.0) * 255);
        }
    // One size enlarges the 32-pixel picture and the other shrinks it to less than a quarter, so
    // both ways of sampling are covered.
    for (int drawn : {120, 7}) {
        SurfaceRenderer r(drawn, drawn);
        TextureSource tex{1, 1, n, n, disc.data()};
        const float s = static_cast<float>(drawn);
        Color white{1, 1, 1, 1};
        std::vector<RenderVertex> quad{{0, 0, 0, 0, white}, {s, 0, 1, 0, white}, {s, s, 1, 1, white}, {0, s, 0, 1, white}};
        auto draw = [&](Color clear) {
            r.BeginFrame(clear);
            r.DrawTriangles(&tex, quad, {0, 1, 2, 0, 2, 3});
            return r.ReadPixels();
        };
        // White on white would look right even if nothing were drawn. Over black, a bright centre
        // and a black corner prove that the disc and its alpha took effect.
        auto onBlack = draw({0, 0, 0, 1});
        ASSERT_TRUE(onBlack);
        // Byte offset of the middle pixel: drawn at 7, it is (3 * 7 + 3) * 4 = 96.
        const std::size_t centre = (static_cast<std::size_t>(drawn / 2) * drawn + drawn / 2) * 4;
        EXPECT_GE(onBlack->rgba[centre], 250) << "drawn at " << drawn;
        EXPECT_EQ(onBlack->rgba[0], 0);
        auto f = draw(white);
        ASSERT_TRUE(f);
        // Both frames used the same key and version, so they share one entry.
        EXPECT_EQ(r.CachedTextureCount(), 1u);
        int lowest = 255;
        for (std::size_t i = 0; i < f->rgba.size(); i += 4)
            for (int c = 0; c < 3; ++c) lowest = std::min<int>(lowest, f->rgba[i + c]);
        // If the edge blended with anything darker than white, a grey ring would pull this minimum
        // down. The margin of 10 is for rounding.
        EXPECT_GE(lowest, 245) << "drawn at " << drawn;
    }
}

TEST(SdlRenderer, NewPixelsOfATextureAreDrawnAtEveryLevel) {
    // 8 x 8 of one colour, drawn at full size and reduced; then new pixels under the same key.
    std::vector<std::uint8_t> px(8 * 8 * 4, 255);
    auto paint = [&](std::uint8_t r, std::uint8_t g) {
        // Alpha is left at 255. The vector is never resized, so the pointer held in tex stays
        // valid while its pixels change.
        for (std::size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = 0;
    };
    paint(255, 0);
    SurfaceRenderer r(8, 8);
    TextureSource tex{3, 1, 8, 8, px.data()};
    auto draw = [&](float size) {
        Color white{1, 1, 1, 1};
        std::vector<RenderVertex> quad{{0, 0, 0, 0, white}, {size, 0, 1, 0, white}, {size, size, 1, 1, white},
                                       {0, size, 0, 1, white}};
        r.BeginFrame({0, 0, 0, 1});
        r.DrawTriangles(&tex, quad, {0, 1, 2, 0, 2, 3});
        auto f = r.ReadPixels();
        return std::array<int, 2>{f->rgba[0], f->rgba[1]};
    };
    EXPECT_EQ(draw(8), (std::array<int, 2>{255, 0}));
    EXPECT_EQ(draw(2), (std::array<int, 2>{255, 0}));
    paint(0, 255);
    // Key and pointer are unchanged; the new version number is what tells the renderer that its
    // uploads are stale.
    tex.version = 2;
    // The small size comes first this time: neither the reduced level nor the full one may survive
    // from version 1.
    EXPECT_EQ(draw(2), (std::array<int, 2>{0, 255}));
    EXPECT_EQ(draw(8), (std::array<int, 2>{0, 255}));
    // The new version took the old one's place under the same key.
    EXPECT_EQ(r.CachedTextureCount(), 1u);
}

TEST(SdlRenderer, LetterBoxFitsTheScreenCentred) {
    struct Case {
        const char* why;
        int sw, sh, ow, oh;
        // Scale, then left, top, width and height in output pixels. For the portrait screen the
        // smaller ratio, 1080 / 936, decides: the width is 432 * 1.1538, about 498, and each bar
        // is (1920 - 498) / 2 = 711.
        OutputViewport expect;
    } cases[] = {
        {"same size", 1920, 1080, 1920, 1080, {1, 0, 0, 1920, 1080}},
        {"a 1280 x 720 screen maximised on 1920 x 1080", 1280, 720, 1920, 1080, {1.5f, 0, 0, 1920, 1080}},
        {"a portrait screen in a wide window: bars left and right", 432, 936, 1920, 1080, {1080.0f / 936, 711, 0, 498, 1080}},
        {"a high-density drawable of twice the size", 450, 975, 900, 1950, {2, 0, 0, 900, 1950}},
        {"a wide screen in a tall output: bars above and below", 200, 100, 100, 100, {0.5f, 0, 25, 100, 50}},
        {"empty sizes count as one pixel", 0, 0, 0, 0, {1, 0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        // LetterBox is plain arithmetic and needs no renderer.
        OutputViewport v = LetterBox(c.sw, c.sh, c.ow, c.oh);
        EXPECT_NEAR(v.scale, c.expect.scale, 1e-4) << c.why;
        using Box = std::array<int, 4>;
        EXPECT_EQ((Box{v.x, v.y, v.w, v.h}), (Box{c.expect.x, c.expect.y, c.expect.w, c.expect.h})) << c.why;
    }
}

TEST(SdlRenderer, DrawsTheScreenAtTheOutputsPixelSizeWithBlackBars) {
    // A 2 x 4 screen in an 8 x 8 output: twice the size, columns 0-1 and 6-7 are bars.
    SurfaceRenderer r(2, 4, 8, 8);
    ASSERT_FLOAT_EQ(r.OutputScale(), 2);
    Color white{1, 1, 1, 1}, red{1, 0, 0, 1}, green{0, 1, 0, 1};
    auto quad = [](float x0, float y0, float x1, float y1, Color c) {
        return std::vector<RenderVertex>{{x0, y0, 0, 0, c}, {x1, y0, 1, 0, c}, {x1, y1, 1, 1, c}, {x0, y1, 0, 1, c}};
    };
    const std::vector<int> two{0, 1, 2, 0, 2, 3};
    r.BeginFrame(white);
    // Half of it lies left of the screen: none of that reaches the bar.
    r.DrawTriangles(nullptr, quad(-1, 0, 1, 1, red), two);
    // The clip is given in screen pixels. With a scale of 2 and a bar of 2 it covers output
    // columns 4 to 5 and rows 6 to 7, so the green quad over the whole screen shows only there.
    r.SetClip(PixelRect{1, 3, 1, 1});
    r.DrawTriangles(nullptr, quad(0, 0, 2, 4, green), two);
    r.SetClip(std::nullopt);
    // Out reads the surface itself, because ReadPixels leaves the bars out.
    EXPECT_EQ(r.Out(0, 0), (std::array<int, 3>{0, 0, 0})) << "bar";
    EXPECT_EQ(r.Out(7, 7), (std::array<int, 3>{0, 0, 0})) << "bar";
    EXPECT_EQ(r.Out(2, 0), (std::array<int, 3>{255, 0, 0})) << "screen pixel (0, 0), scaled";
    EXPECT_EQ(r.Out(3, 1), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(r.Out(4, 0), (std::array<int, 3>{255, 255, 255})) << "screen pixel (1, 0)";
    EXPECT_EQ(r.Out(4, 6), (std::array<int, 3>{0, 255, 0})) << "the clip, scaled";
    EXPECT_EQ(r.Out(5, 7), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(r.Out(3, 6), (std::array<int, 3>{255, 255, 255})) << "outside the clip";
    EXPECT_EQ(r.Out(4, 5), (std::array<int, 3>{255, 255, 255}));
    // The frame read back is the screen's rectangle at the output's size.
    auto f = r.ReadPixels();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->width, 4);
    EXPECT_EQ(f->height, 8);
    // Red from the first quad: the bar's black would give 0 here.
    EXPECT_EQ(f->rgba[0], 255);
    EXPECT_EQ(f->rgba[1], 0);
}

TEST(SdlRenderer, AnUploadedPictureLetsItsPixelsGoAndDecodesThemAgainWhenTheyAreNeeded) {
    // The reload count is shared by the process, and the exact counts below need it to start from
    // zero.
    Engine::ResetAll();
    // A budgeted picture, as the bundles' and the content folder's are: its source gives it back.
    const Engine::Color32 colour{200, 40, 60, 255};
    const auto png = Engine::Texture(64, 64, colour).EncodeToPNG();
    auto picture = std::make_shared<Engine::Texture>();
    ASSERT_TRUE(picture->LoadImage(png.data(), png.size()));
    // The callback holds its own copy of the encoded bytes, so the picture can be decoded again at
    // any later time.
    Engine::TextureBudget::Adopt(*picture, [png] { return std::optional(png); });
    const std::array<int, 3> expect{200, 40, 60};
    SurfaceRenderer r(64, 64);
    auto draw = [&](float size) {
        // Described afresh for each frame, since the picture's pixels may have been let go after
        // the last one.
        const TextureSource src = TextureSource::Of(*picture);
        r.BeginFrame({0, 0, 0, 1});
        r.DrawTriangles(&src, Quad(0, 0, size, size), kTwo);
        auto f = r.ReadPixels();
        r.EndFrame();
        return First(f);
    };
    EXPECT_EQ(draw(64), expect);
    EXPECT_TRUE(picture->IsReleased()) << "the renderer holds it now";
    // The size stays known without the pixels, so layout need not decode the picture.
    EXPECT_EQ(picture->Width(), 64);
    EXPECT_EQ(draw(64), expect);
    EXPECT_EQ(Engine::TextureBudget::ReloadCount(), 0u) << "drawn again from the upload";
    // Shrunk to an eighth: a level not uploaded yet is made from the pixels, decoded again.
    EXPECT_EQ(draw(8), expect);
    EXPECT_EQ(Engine::TextureBudget::ReloadCount(), 1u);
    // The full size and the eighth: the levels in between are not uploaded.
    EXPECT_EQ(r.UploadedLevelCount(), 2u);
    EXPECT_TRUE(picture->IsReleased());
    EXPECT_EQ(draw(64), expect);
    EXPECT_EQ(draw(8), expect);
    // Both levels are on the renderer now, so switching between the sizes costs no decoding.
    EXPECT_EQ(Engine::TextureBudget::ReloadCount(), 1u);

    // A capture by the headless renderer decodes it again.
    HeadlessRenderer headless(16, 16);
    const TextureSource src = TextureSource::Of(*picture);
    headless.BeginFrame({0, 0, 0, 1});
    headless.DrawTriangles(&src, Quad(0, 0, 16, 16), kTwo);
    // The headless renderer can't use the other one's uploads and needs the pixels themselves,
    // hence the second reload.
    EXPECT_EQ(First(headless.ReadPixels()), expect);
    EXPECT_EQ(Engine::TextureBudget::ReloadCount(), 2u);
    Engine::ResetAll();
}

TEST(SdlRenderer, LevelZeroGoesUpInBandsOfRows) {
    // Taller than a few bands, each row its own colour; rows next to the bands' edges included.
    const int w = 3, h = 200;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            // With 200 rows the row number fits in a byte, and row 64 is (64, 191, 7). A band
            // placed too high or too low would therefore show the wrong number.
            p[0] = static_cast<std::uint8_t>(y), p[1] = static_cast<std::uint8_t>(255 - y), p[2] = 7;
        }
    SurfaceRenderer r(w, h);
    TextureSource tex{9, 1, w, h, px.data()};
    r.BeginFrame({0, 0, 0, 1});
    r.DrawTriangles(&tex, Quad(0, 0, w, h), kTwo);
    auto f = r.ReadPixels();
    ASSERT_TRUE(f);
    // 63 and 64, like 127 and 128, lie on either side of an edge between bands; 0 and 199 are the
    // outermost rows.
    for (int y : {0, 63, 64, 127, 128, 199}) {
        const std::uint8_t* p = &f->rgba[(static_cast<std::size_t>(y) * w + 1) * 4];
        EXPECT_NEAR(p[0], y, 1) << "row " << y;
        EXPECT_NEAR(p[1], 255 - y, 1) << "row " << y;
    }
    // However many bands it took, the picture counts as one level.
    EXPECT_EQ(r.UploadedLevelCount(), 1u);
}

TEST(SdlRenderer, ReleasingCachedTexturesKeepsWhatTheLastFrameDrew) {
    std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    // The pixels are shared but the keys differ, so these are two textures to the cache.
    TextureSource a{1, 1, 4, 4, white.data()}, b{2, 1, 4, 4, white.data()};
    SurfaceRenderer r(4, 4);
    auto frame = [&](std::initializer_list<const TextureSource*> drawn) {
        r.BeginFrame({0, 0, 0, 1});
        for (const TextureSource* t : drawn) r.DrawTriangles(t, Quad(0, 0, 4, 4), kTwo);
        r.EndFrame();
    };
    frame({&a, &b});
    // b stays cached though this frame leaves it out: missing one frame is not enough to drop it.
    frame({&a});
    EXPECT_EQ(r.CachedTextureCount(), 2u);
    r.ReleaseCachedTextures();
    EXPECT_EQ(r.CachedTextureCount(), 1u) << "b went; a is on screen";
    // The loop runs kCacheFrames + 1 times, one frame more than the limit, with nothing drawn.
    for (std::uint64_t i = 0; i <= SdlRenderer::kCacheFrames; ++i) frame({});
    EXPECT_EQ(r.CachedTextureCount(), 0u) << "undrawn for too long";
}
