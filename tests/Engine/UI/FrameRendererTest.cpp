#include <gtest/gtest.h>

#include "Engine/IO/Files.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/FrameRenderer.h"
#include "Engine/UI/HeadlessRenderer.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/ScreenCapture.h"
#include "tests/Engine/UI/GoldenImage.h"
#include "tests/Engine/UI/UITestScene.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// A 2 x 2 texture: red, green on the bottom row; blue, white on the top row.
std::shared_ptr<Texture> Checker() {
    auto t = Texture::Create(2, 2);
    t->SetPixel(0, 0, {255, 0, 0, 255});
    t->SetPixel(1, 0, {0, 255, 0, 255});
    t->SetPixel(0, 1, {0, 0, 255, 255});
    t->SetPixel(1, 1, {255, 255, 255, 255});
    return t;
}

Color32 At(const Texture& t, int x, int yFromTop) { return t.GetPixel(x, t.Height() - 1 - yFromTop); }

}  // namespace

TEST(FrameRenderer, ShapesSceneMatchesGolden) {
    UITest::Scene scene(160, 120);
    auto* back = UITest::Scene::Canvas("back", 0);
    auto* bg = Object::Create("bg", back);
    bg->Transform().Stretch();
    bg->AddComponent<Image>()->color = {0.15f, 0.15f, 0.2f, 1};
    // A red square turned by 30 degrees clockwise.
    auto* red = UITest::Scene::Box(back, "red", -50, 25, 30, 30, {0.9f, 0.1f, 0.1f, 1});
    red->Transform().localRotation = 330;
    // The checker texture, flipped left to right.
    auto* flipped = Object::Create("flipped", back);
    flipped->Transform().anchoredPosition = {0, 25};
    flipped->Transform().sizeDelta = {40, 40};
    flipped->Transform().localScale = {-1, 1, 1};
    flipped->AddComponent<RawImage>()->texture = Checker();
    // A quarter pie, clockwise from the top.
    auto* pie = UITest::Scene::Box(back, "pie", 50, 25, 40, 40, {1, 0.8f, 0.1f, 1});
    auto* pieImage = pie->GetComponent<Image>();
    pieImage->type = Image::Type::Filled;
    pieImage->fillOrigin = 2;
    pieImage->SetFillAmount(0.25f);
    // A mask cutting a wide bar down to its own box.
    auto* mask = Object::Create("mask", back);
    mask->Transform().anchoredPosition = {-50, -30};
    mask->Transform().sizeDelta = {30, 30};
    mask->AddComponent<RectMask>();
    UITest::Scene::Box(mask, "bar", 0, 0, 200, 10, {0.2f, 0.9f, 0.2f, 1});
    // Half alpha through a group, with an outline.
    auto* faded = UITest::Scene::Box(back, "faded", 0, -30, 30, 30, {1, 1, 1, 1});
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* outline = faded->AddComponent<Outline>();
    outline->effectColor = {0, 0.6f, 1, 1};
    outline->effectDistance = {3, -3};
    // A canvas with a higher order draws over the back one though it comes first in nothing.
    auto* front = UITest::Scene::Canvas("front", 3);
    UITest::Scene::Box(front, "over", 50, -30, 30, 30, {0.6f, 0.2f, 0.9f, 1});
    UITest::Scene::Box(back, "under", 60, -40, 30, 30, {0.1f, 0.9f, 0.9f, 1});

    auto shot = ScreenCapture::CaptureScreenshotAsTexture();
    ASSERT_TRUE(shot);
    // Spot checks that do not depend on the golden file.
    auto half = At(*shot, 80, 90);  // half-white over its outline
    EXPECT_GT(half.r, 100);
    EXPECT_LT(half.r, 220);
    auto ring = At(*shot, 96, 90);  // only the outline reaches past the box
    EXPECT_GT(ring.b, ring.r + 40);
    auto maskedOut = At(*shot, 10, 90);     // the bar outside its mask
    EXPECT_LT(maskedOut.g, 100);
    auto inMask = At(*shot, 30, 90);
    EXPECT_GT(inMask.g, 200);
    auto flippedLowerLeft = At(*shot, 65, 50);  // the green texel, moved to the left by the flip
    EXPECT_GT(flippedLowerLeft.g, 200);
    EXPECT_LT(flippedLowerLeft.r, 50);
    auto over = At(*shot, 132, 92);  // front canvas on top
    EXPECT_GT(over.b, 200);
    EXPECT_LT(over.g, 80);
    EXPECT_TRUE(UITest::MatchesGolden(*shot, "shapes"));
}

TEST(FrameRenderer, TextSceneMatchesGolden) {
    Files::SetContentPath((TestSupport::SourceDir() / "content").string());
    UITest::Scene scene(200, 100);
    auto* canvas = UITest::Scene::Canvas("c");
    auto* bg = Object::Create("bg", canvas);
    bg->Transform().Stretch();
    bg->AddComponent<Image>()->color = {0.95f, 0.95f, 0.9f, 1};
    auto* title = Object::Create("title", canvas);
    title->Transform().anchoredPosition = {0, 25};
    title->Transform().sizeDelta = {190, 40};
    auto* l = title->AddComponent<Label>();
    l->text = "Korvanta";
    l->fontSize = 28;
    l->color = {1, 1, 1, 1};
    l->alignment = Text::TextAnchor::MiddleCenter;
    auto* o = title->AddComponent<Outline>();
    o->effectColor = {0.1f, 0.2f, 0.6f, 1};
    o->effectDistance = {2, 2};
    auto* body = Object::Create("body", canvas);
    body->Transform().anchoredPosition = {0, -25};
    body->Transform().sizeDelta = {190, 50};
    auto* b = body->AddComponent<Label>();
    b->text = "Two lines of wrapped text";
    b->fontSize = 16;
    b->color = {0.1f, 0.1f, 0.1f, 1};
    // Layout queries answer before anything is drawn.
    EXPECT_EQ(l->LineCount(), 1);
    EXPECT_GT(b->LineCount(), 1);
    EXPECT_GT(b->PreferredWidth(), 190);
    EXPECT_GT(b->PreferredHeight(), 16 * 1.5f);
    auto shot = ScreenCapture::CaptureScreenshotAsTexture();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(UITest::MatchesGolden(*shot, "text"));
}

TEST(FrameRenderer, ScreenshotWritesAPngOfTheScreen) {
    UITest::Scene scene(64, 32);
    auto* c = UITest::Scene::Canvas("c");
    UITest::Scene::Box(c, "b", 0, 0, 64, 32, {0, 0, 1, 1});
    TestSupport::TempDir dir;
    std::string file = (dir.Path() / "shot.png").string();
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(file));
    auto bytes = Files::ReadBytes(file);
    ASSERT_TRUE(bytes);
    auto t = Texture::Decode(*bytes).ValueOr(nullptr);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Width(), 64);
    EXPECT_EQ(t->Height(), 32);
    EXPECT_EQ(At(*t, 10, 10), (Color32{0, 0, 255, 255}));
}

TEST(FrameRenderer, GuiLabelsDrawOverCanvasesOncePerFrame) {
    Files::SetContentPath((TestSupport::SourceDir() / "content").string());
    UITest::Scene scene(100, 60);
    auto* c = UITest::Scene::Canvas("c", 32767);
    UITest::Scene::Box(c, "b", 0, 0, 100, 60, {0, 1, 0, 1});
    GuiStyle style;
    style.background = Texture::Create(1, 1, Color32{0, 0, 0, 178});  // black at 0.7
    style.fontSize = 12;
    style.textColor = {33, 33, 33, 1};  // saturates to white
    Time::BeginFrame();
    // The GUI pass may ask for the same label for several events: it is drawn once.
    Gui::Label({0, 0, 60, 30}, "INFO", style);
    Gui::Label({0, 0, 60, 30}, "INFO", style);
    EXPECT_EQ(Gui::QueuedCount(), 1u);
    auto shot = ScreenCapture::CaptureScreenshotAsTexture();
    ASSERT_TRUE(shot);
    auto under = At(*shot, 50, 25);  // inside the label's background, away from the glyphs
    EXPECT_NEAR(under.g, 77, 3);
    EXPECT_EQ(At(*shot, 80, 45), (Color32{0, 255, 0, 255}));
    int white = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            if (At(*shot, x, y).r > 200) ++white;
    EXPECT_GT(white, 10);  // the text
    // A later frame that asks for nothing keeps drawing nothing after the next one.
    Time::BeginFrame();
    Time::BeginFrame();
    auto later = ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_EQ(At(*later, 50, 25), (Color32{0, 255, 0, 255}));
}

namespace {
// A surface that reports a window's output scale and keeps the size of each texture drawn.
class ScaledOutput : public HeadlessRenderer {
public:
    ScaledOutput(int w, int h, float scale) : HeadlessRenderer(w, h), scale_(scale) {}
    float OutputScale() const override { return scale_; }
    void DrawTriangles(const TextureSource* texture, const std::vector<RenderVertex>& vertices,
                       const std::vector<int>& indices, BlendMode blend) override {
        if (texture) widths.push_back(texture->width);
        HeadlessRenderer::DrawTriangles(texture, vertices, indices, blend);
    }
    std::vector<int> widths;

private:
    float scale_;
};
}  // namespace

TEST(FrameRenderer, TextIsRasterisedForTheOutputScale) {
    Files::SetContentPath((TestSupport::SourceDir() / "content").string());
    UITest::Scene scene(200, 100);
    auto* canvas = UITest::Scene::Canvas("c");
    auto* title = Object::Create("title", canvas);
    title->Transform().sizeDelta = {190, 40};
    auto* l = title->AddComponent<Label>();
    l->text = "Korvanta";
    l->fontSize = 20;
    auto widthAt = [&](float scale) {
        ScaledOutput out(200, 100, scale);
        FrameRenderer::Draw(out);
        return out.widths.empty() ? 0 : out.widths.back();
    };
    const int one = widthAt(1), two = widthAt(2);
    ASSERT_GT(one, 20);
    // Glyphs of twice the pixel size, not the same texture stretched.
    EXPECT_NEAR(two, 2 * one, 4);
    EXPECT_NEAR(widthAt(1), one, 0) << "back to the screen's size";
}
