/*
 * Builds Image meshes directly, without a canvas or renderer, and checks their geometry, texture
 * and texture coordinates. A test sets fields on an Image, has BuildMesh fill a UIMesh for a
 * rectangle, then reduces the result with Measure or reads u and v from the vertices. Bounds alone
 * would miss a hole or an overlap inside the shape, so fills and slices are compared by area too.
 */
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
    // The bounds start inside out so that the first vertex replaces all four. A mesh without
    // vertices keeps these values and has area 0.
    Extent e{1e9f, 1e9f, -1e9f, -1e9f, 0};
    for (const auto& v : m.vertices) {
        e.x0 = std::min(e.x0, v.position.x);
        e.y0 = std::min(e.y0, v.position.y);
        e.x1 = std::max(e.x1, v.position.x);
        e.y1 = std::max(e.y1, v.position.y);
    }
    // Indices are taken in threes; an incomplete triple at the end is ignored.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        auto a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
             c = m.vertices[m.indices[i + 2]].position;
        // Half the cross product of two edges is the triangle's area. The absolute value makes
        // winding irrelevant, and overlapping triangles count twice, so an overlap shows up as too
        // large an area.
        e.area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return e;
}
}  // namespace

TEST(Image, FillShowsThePartAskedFor) {
    // Centred on the origin, so the pies turn around (0, 0) and each quarter is a 50 x 50 square
    // of area 2500.
    const LayoutRect rect{-50, -50, 100, 100};
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        // Expected bounds and area, with y pointing up. Left 30% ends at -50 + 0.3 * 100 = -20 and
        // covers 30 * 100 = 3000. Three eighths from the bottom sweeps 135 degrees clockwise: the
        // whole lower left quarter (2500) plus half the upper left one (1250) gives 3750.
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
    // An empty fill is judged by its indices, since without them no triangle is drawn.
    EXPECT_TRUE(mesh.indices.empty());
    img.SetFillAmount(1.7f);
    EXPECT_EQ(img.fillAmount, 1);
}

TEST(Image, OverrideSpriteWinsAndPreserveAspectFits) {
    // The two shapes differ so that the fitted box also tells which sprite was measured: the wide
    // one would span the full width at half the height.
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
    // The 50 x 100 sprite already fits the height of 100, so it stays 50 wide and is centred,
    // leaving 25 free on either side.
    EXPECT_NEAR(e.x0, 25, 1e-3);
    EXPECT_NEAR(e.x1, 75, 1e-3);
    EXPECT_NEAR(e.y1 - e.y0, 100, 1e-3);
}

TEST(Image, PlaceholderStandsInOnlyWhileNoSpriteIsSet) {
    auto picture = Sprite::FromTexture(Texture::Create(4, 4));
    auto stand = Sprite::FromTexture(Texture::Create(8, 8));
    Image img;
    img.placeholder = stand;
    // One mesh serves all three builds, so each BuildMesh call has to replace the texture left by
    // the one before.
    UIMesh mesh;
    img.BuildMesh({0, 0, 10, 10}, 1, mesh);
    EXPECT_EQ(mesh.texture, stand->GetTexture());
    img.sprite = picture;
    img.BuildMesh({0, 0, 10, 10}, 1, mesh);
    EXPECT_EQ(mesh.texture, picture->GetTexture());
    // A panel clearing the sprite (a picture that failed to load) shows the placeholder again.
    img.sprite.reset();
    img.BuildMesh({0, 0, 10, 10}, 1, mesh);
    EXPECT_EQ(mesh.texture, stand->GetTexture());
}

TEST(Image, CropAspectFillsTheRectangleWithTheSpritesMiddle) {
    struct Case {
        const char* why;
        int sw, sh;
        LayoutRect rect;
        // The part of the sprite that stays visible. A square sprite in a 200 x 100 box is scaled
        // to 200 x 200, so half its height shows, from 0.25 to 0.75. The last case has equal 16:9
        // shapes, and its offset of 5 checks that the rectangle's origin is kept.
        float u0, u1, vTop, vBottom;
    } cases[] = {
        {"a square cover in a wide box loses top and bottom", 100, 100, {0, 0, 200, 100}, 0, 1, 0.25f, 0.75f},
        {"a wide cover in a square box loses its sides", 200, 100, {0, 0, 100, 100}, 0.25f, 0.75f, 0, 1},
        {"the same shape keeps everything", 160, 90, {5, 5, 320, 180}, 0, 1, 0, 1},
    };
    for (const auto& c : cases) {
        Image img;
        img.sprite = Sprite::FromTexture(Texture::Create(c.sw, c.sh));
        img.cropAspect = true;
        UIMesh mesh;
        img.BuildMesh(c.rect, 1, mesh);
        Extent e = Measure(mesh);
        EXPECT_NEAR(e.x0, c.rect.x, 1e-3) << c.why << ": the whole rectangle is covered";
        EXPECT_NEAR(e.x1, c.rect.x + c.rect.width, 1e-3) << c.why;
        EXPECT_NEAR(e.y1 - e.y0, c.rect.height, 1e-3) << c.why;
        // Each range starts reversed, at the far ends of 0..1, so the vertices pull it to their
        // own minimum and maximum.
        float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
        for (const auto& v : mesh.vertices) {
            u0 = std::min(u0, v.u), u1 = std::max(u1, v.u), v0 = std::min(v0, v.v), v1 = std::max(v1, v.v);
        }
        EXPECT_NEAR(u0, c.u0, 1e-4) << c.why;
        EXPECT_NEAR(u1, c.u1, 1e-4) << c.why;
        EXPECT_NEAR(v0, c.vTop, 1e-4) << c.why;
        EXPECT_NEAR(v1, c.vBottom, 1e-4) << c.why;
    }
}

TEST(Image, SlicedKeepsItsCornersAndStretchesTheMiddle) {
    // A 96-pixel sprite with a 32-pixel border.
    Image img;
    img.sprite = Sprite::FromTexture(Texture::Create(96, 96));
    img.type = Image::Type::Sliced;
    img.border = {32, 32, 32, 32};
    // Reduces a sliced mesh to its vertical grid lines, sorted from left to right, along with its
    // area. Pairs are compared exactly, so vertices on one grid line merge only if their x and u
    // are identical.
    auto columns = [&](const LayoutRect& r) {
        UIMesh mesh;
        img.BuildMesh(r, 1, mesh);
        std::vector<std::pair<float, float>> xu;  // distinct (x, u) pairs of the vertices
        for (const auto& v : mesh.vertices)
            if (std::find(xu.begin(), xu.end(), std::pair{v.position.x, v.u}) == xu.end()) xu.push_back({v.position.x, v.u});
        std::sort(xu.begin(), xu.end());
        return std::pair{xu, Measure(mesh).area};
    };
    auto [wide, area] = columns({0, 0, 900, 140});
    // Four grid lines bound three columns: x = 0, 32, 868 and 900. The inner ones sit at u = 32/96
    // and 64/96, so only the middle third of the sprite is stretched.
    ASSERT_EQ(wide.size(), 4u);
    EXPECT_NEAR(wide[1].first, 32, 1e-3) << "the left corner keeps its size";
    EXPECT_NEAR(wide[1].second, 1.0f / 3, 1e-4);
    EXPECT_NEAR(wide[2].first, 868, 1e-3);
    EXPECT_NEAR(wide[2].second, 2.0f / 3, 1e-4);
    EXPECT_NEAR(area, 900 * 140, 1);
    // Narrower than both borders: they shrink to share the width.
    auto [narrow, narrowArea] = columns({0, 0, 40, 140});
    // The borders want 64 but have 40, so each shrinks to 32 * 40 / 64 = 20 and the middle has no
    // width. Its two edges then share x = 20 with different u, so three or four pairs are both
    // accepted.
    ASSERT_GE(narrow.size(), 3u);
    EXPECT_NEAR(narrow[1].first, 20, 1e-3);
    EXPECT_NEAR(narrowArea, 40 * 140, 1);
}
