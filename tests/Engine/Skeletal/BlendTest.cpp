/*
 * Draws one quad per blend mode side by side on a HeadlessRenderer, then a fourth without naming a
 * mode, and compares the pixel in the middle of each with a value worked out by hand.
 */
#include <gtest/gtest.h>

#include <array>

#include "Engine/UI/HeadlessRenderer.h"

using namespace Engine::UI;

// The blend modes slots draw with, over a grey screen, with and without a texture.
TEST(SlotBlending, RendererAppliesEachMode) {
    const auto quad = [](float x, Color c) {
        return std::vector<RenderVertex>{{x, 0, 0, 0, c}, {x + 10, 0, 1, 0, c}, {x + 10, 10, 1, 1, c}, {x, 10, 0, 1, c}};
    };
    const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    std::uint8_t white[4] = {255, 255, 255, 255};
    // White leaves the vertex colour as it is, so the textured and the plain pass share the same
    // expected values.
    const TextureSource texture{42, 1, 1, 1, white};
    // Grey is about 128. Normal red at half alpha gives 0.5 * 255 + 0.5 * 128 = 191 and 64
    // elsewhere; additive gives 128 + 128, capped at 255; multiply gives 0.5 * 128 = 64.
    const struct {
        BlendMode mode;
        Color color;
        std::array<int, 3> expected;
    } cases[] = {
        {BlendMode::Normal, {1, 0, 0, 0.5f}, {191, 64, 64}},
        {BlendMode::Additive, {1, 0, 0, 0.5f}, {255, 128, 128}},
        {BlendMode::Multiply, {0.5f, 1, 0, 1}, {64, 128, 0}},
    };
    for (const TextureSource* tex : {static_cast<const TextureSource*>(nullptr), &texture}) {
        HeadlessRenderer r(40, 10);
        r.BeginFrame({0.5f, 0.5f, 0.5f, 1});
        float x = 0;
        for (const auto& c : cases) {
            r.DrawTriangles(tex, quad(x, c.color), indices, c.mode);
            x += 10;
        }
        // The next plain draw blends normally again.
        r.DrawTriangles(nullptr, quad(x, {0, 0, 1, 0.5f}), indices);
        auto f = r.ReadPixels();
        ASSERT_TRUE(f);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::to_string(i) + (tex ? " textured" : " plain"));
            // Row 5, column i * 10 + 5, four bytes per pixel: well inside the quad, away from its
            // edges.
            const std::uint8_t* p = &f->rgba[(static_cast<std::size_t>(5) * f->width + i * 10 + 5) * 4];
            const std::array<int, 3> want = i < 3 ? cases[i].expected : std::array<int, 3>{64, 64, 191};
            for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(p[ch], want[static_cast<std::size_t>(ch)], 3) << ch;
        }
    }
}
