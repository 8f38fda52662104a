#include <gtest/gtest.h>

#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Layout.h"
#include "tests/Engine/UI/UITestScene.h"

using namespace Engine;
using namespace Engine::UI;

TEST(CanvasScaler, ScaleToReferenceMatchesWidthHeightOrBetween) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1920, 1080}, 0, 1},      {{1280, 720}, 0, 2.0f / 3},  {{1280, 720}, 1, 2.0f / 3},
        {{1920, 540}, 0, 1},       {{1920, 540}, 1, 0.5f},      {{1920, 540}, 0.5f, 0.70711f},
        {{3840, 1080}, 0.5f, 1.41421f}, {{1920, 1080}, 7, 1},  // match is clamped
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CanvasScaler::ScaleToReference(c.screen, {1920, 1080}, c.match), c.scale, 1e-4)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST(Layout, RootCanvasCoversTheScreenAtTheScalersFactor) {
    UITest::Scene scene(960, 540);
    auto* canvas = UITest::Scene::Canvas("root");
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    // Top-left corner of a 1920 x 1080 design: pivot at the box's top-left.
    auto* box = UITest::Scene::Box(canvas, "box", -960, 540, 200, 100);
    box->Transform().pivot = {0, 1};
    auto r = Layout::ScreenRect(*box);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->x, 0, 1e-3);
    EXPECT_NEAR(r->y, 0, 1e-3);
    EXPECT_NEAR(r->width, 100, 1e-3);
    EXPECT_NEAR(r->height, 50, 1e-3);
    EXPECT_EQ(Layout::Rect(*canvas).Size(), (Vector2{1920, 1080}));
    EXPECT_EQ(canvas->Transform().localScale, (Vector3{0.5f, 0.5f, 1}));
    // A stretched child fills the canvas.
    auto* full = Object::Create("full", canvas);
    full->Transform().Stretch();
    auto fr = Layout::ScreenRect(*full);
    EXPECT_NEAR(fr->width, 960, 1e-3);
    EXPECT_NEAR(fr->height, 540, 1e-3);
    // Objects outside every canvas have no screen rectangle.
    EXPECT_FALSE(Layout::ScreenRect(*Object::Create("loose")));
}

TEST(Layout, AnchoredAndLocalPositionFollowEachOther) {
    UITest::Scene scene(800, 600);
    auto* canvas = UITest::Scene::Canvas("root");
    // Anchored at the parent's bottom-left: the anchor reference lies at (-400, -300) of the canvas.
    auto* box = Object::Create("box", canvas);
    auto& t = box->Transform();
    t.anchorMin = t.anchorMax = {0, 0};
    t.anchoredPosition = {10, 20};
    Layout::Rect(*box);
    EXPECT_EQ(t.localPosition, (Vector3{-390, -280, 0}));
    // A write to the local position moves the anchored one along.
    t.localPosition = {0, 0, 5};
    Layout::Rect(*box);
    EXPECT_EQ(t.anchoredPosition, (Vector2{400, 300}));
    EXPECT_EQ(t.localPosition.z, 5);
    // Both written: the anchored position wins.
    t.localPosition = {1, 1, 0};
    t.anchoredPosition = {50, 60};
    Layout::Rect(*box);
    EXPECT_EQ(t.localPosition, (Vector3{-350, -240, 0}));
    // A new screen size keeps the anchored position; the local one follows the new anchor point.
    Screen::SetSize(1000, 600);
    Layout::Rect(*box);
    EXPECT_EQ(t.anchoredPosition, (Vector2{50, 60}));
    EXPECT_EQ(t.localPosition, (Vector3{-450, -240, 0}));
}

TEST(Layout, WorldRotationSumsTheChainAndSetsThroughTheParent) {
    UITest::Scene scene;
    auto* canvas = UITest::Scene::Canvas("root");
    auto* parent = Object::Create("p", canvas);
    parent->Transform().localRotation = 300;
    auto* child = Object::Create("c", parent);
    child->Transform().localRotation = 90;
    EXPECT_NEAR(Layout::WorldRotation(*child), 30, 1e-4);
    Layout::SetWorldRotation(*child, 330);  // a web angle of 30 degrees
    EXPECT_NEAR(child->Transform().localRotation, 30, 1e-4);
    EXPECT_NEAR(Layout::WorldRotation(*child), 330, 1e-4);
}
