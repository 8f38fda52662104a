#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "Engine/UI/SdlRenderer.h"

using namespace Engine::UI;

namespace {

// The SDL drawing path on SDL's software renderer over a surface: no window, no custom blend modes,
// so textures go up straight with their colour bled into transparent texels.
class SurfaceRenderer : public SdlRenderer {
public:
    SurfaceRenderer(int w, int h) : w_(w), h_(h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface_) Attach(SDL_CreateSoftwareRenderer(surface_));
    }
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

private:
    SDL_Surface* surface_ = nullptr;
    int w_, h_;
};

}  // namespace

TEST(SdlRenderer, AlphaEdgedDiscOverWhiteStaysWhiteOnTheStraightAlphaPath) {
    const int n = 32;
    std::vector<std::uint8_t> disc(static_cast<std::size_t>(n) * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            double d = std::hypot(x + 0.5 - n / 2.0, y + 0.5 - n / 2.0);
            disc[(static_cast<std::size_t>(y) * n + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::clamp(n / 2.0 - 2 - d, 0.0, 1.0) * 255);
        }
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
        auto onBlack = draw({0, 0, 0, 1});
        ASSERT_TRUE(onBlack);
        const std::size_t centre = (static_cast<std::size_t>(drawn / 2) * drawn + drawn / 2) * 4;
        EXPECT_GE(onBlack->rgba[centre], 250) << "drawn at " << drawn;
        EXPECT_EQ(onBlack->rgba[0], 0);
        auto f = draw(white);
        ASSERT_TRUE(f);
        EXPECT_EQ(r.CachedTextureCount(), 1u);
        int lowest = 255;
        for (std::size_t i = 0; i < f->rgba.size(); i += 4)
            for (int c = 0; c < 3; ++c) lowest = std::min<int>(lowest, f->rgba[i + c]);
        EXPECT_GE(lowest, 245) << "drawn at " << drawn;
    }
}

TEST(SdlRenderer, NewPixelsOfATextureAreDrawnAtEveryLevel) {
    // 8 x 8 of one colour, drawn at full size and reduced; then new pixels under the same key.
    std::vector<std::uint8_t> px(8 * 8 * 4, 255);
    auto paint = [&](std::uint8_t r, std::uint8_t g) {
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
    tex.version = 2;
    EXPECT_EQ(draw(2), (std::array<int, 2>{0, 255}));
    EXPECT_EQ(draw(8), (std::array<int, 2>{0, 255}));
    EXPECT_EQ(r.CachedTextureCount(), 1u);
}
