#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/UI/Image.h"

using namespace Engine;
using namespace Engine::UI;

namespace {
// Bounds of a mesh's vertices, and its area from its triangles.
struct Extent {
    float x0, y0, x1, y1, area;
};
Extent Measure(const UIMesh& m) {
    Extent e{1e9f, 1e9f, -1e9f, -1e9f, 0};
    for (const auto& v : m.vertices) {
        e.x0 = std::min(e.x0, v.position.x);
        e.y0 = std::min(e.y0, v.position.y);
        e.x1 = std::max(e.x1, v.position.x);
        e.y1 = std::max(e.y1, v.position.y);
    }
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        auto a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
             c = m.vertices[m.indices[i + 2]].position;
        e.area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return e;
}
}  // namespace

TEST(Image, FillShowsThePartAskedFor) {
    const LayoutRect rect{-50, -50, 100, 100};
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Extent expect;
    } cases[] = {
        {"left 30%", Image::FillMethod::Horizontal, 0, true, 0.3f, {-50, -50, -20, 50, 3000}},
        {"right 30%", Image::FillMethod::Horizontal, 1, true, 0.3f, {20, -50, 50, 50, 3000}},
        {"bottom 75%", Image::FillMethod::Vertical, 0, true, 0.75f, {-50, -50, 50, 25, 7500}},
        {"top 10%", Image::FillMethod::Vertical, 1, true, 0.1f, {-50, 40, 50, 50, 1000}},
        {"pie quarter from top, clockwise", Image::FillMethod::Radial360, 2, true, 0.25f, {0, 0, 50, 50, 2500}},
        {"pie quarter from top, counter-clockwise", Image::FillMethod::Radial360, 2, false, 0.25f, {-50, 0, 0, 50, 2500}},
        {"pie three eighths from bottom", Image::FillMethod::Radial360, 0, true, 0.375f, {-50, -50, 0, 50, 3750}},
        {"pie full", Image::FillMethod::Radial360, 0, true, 1, {-50, -50, 50, 50, 10000}},
    };
    for (const auto& c : cases) {
        Image img;
        img.type = Image::Type::Filled;
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillClockwise = c.clockwise;
        img.SetFillAmount(c.amount);
        UIMesh mesh;
        img.BuildMesh(rect, 1, mesh);
        Extent e = Measure(mesh);
        EXPECT_NEAR(e.x0, c.expect.x0, 1e-3) << c.name;
        EXPECT_NEAR(e.y0, c.expect.y0, 1e-3) << c.name;
        EXPECT_NEAR(e.x1, c.expect.x1, 1e-3) << c.name;
        EXPECT_NEAR(e.y1, c.expect.y1, 1e-3) << c.name;
        EXPECT_NEAR(e.area, c.expect.area, 1e-1) << c.name;
    }
    // Nothing at 0; amounts are clamped to 0..1.
    Image img;
    img.type = Image::Type::Filled;
    img.SetFillAmount(-0.2f);
    EXPECT_EQ(img.fillAmount, 0);
    UIMesh mesh;
    img.BuildMesh(rect, 1, mesh);
    EXPECT_TRUE(mesh.indices.empty());
    img.SetFillAmount(1.7f);
    EXPECT_EQ(img.fillAmount, 1);
}

TEST(Image, OverrideSpriteWinsAndPreserveAspectFits) {
    auto wide = Sprite::FromTexture(Texture::Create(200, 100));
    auto tall = Sprite::FromTexture(Texture::Create(50, 100));
    Image img;
    img.sprite = wide;
    EXPECT_EQ(img.ActiveSprite(), wide);
    img.overrideSprite = tall;
    EXPECT_EQ(img.ActiveSprite(), tall);
    img.preserveAspect = true;
    UIMesh mesh;
    img.BuildMesh({0, 0, 100, 100}, 1, mesh);
    EXPECT_EQ(mesh.texture, tall->GetTexture());
    Extent e = Measure(mesh);
    EXPECT_NEAR(e.x0, 25, 1e-3);
    EXPECT_NEAR(e.x1, 75, 1e-3);
    EXPECT_NEAR(e.y1 - e.y0, 100, 1e-3);
}
