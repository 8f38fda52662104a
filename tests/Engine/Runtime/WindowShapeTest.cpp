/*
 * Checks the two parts of choosing a window's size: finding the layout's reference resolution in a
 * scene, and fitting that shape into the space a display offers. Both use tables of cases whose
 * description is printed on failure.
 */
#include <gtest/gtest.h>

#include "Engine/Runtime/WindowShape.h"

using namespace Engine;

// The result fills at most nine tenths of the usable space and keeps the shape. In the first case
// the height is 1040 * 0.9 = 936 and the width 936 * 1170 / 2532 = 432.5, rounded to 433. The
// landscape case is held by its width instead: 1000 * 0.9 = 900, then 900 * 1080 / 1920 = 506.
TEST(WindowShape, FitsTheLayoutsShapeToTheUsableDisplay) {
    struct Case {
        const char* why;
        WindowSize reference;
        int usableW, usableH;
        WindowSize expect;
    } cases[] = {
        {"portrait store on a full-HD display with a panel", {1170, 2532}, 1920, 1040, {433, 936}},
        {"portrait store on a 4K display", {1170, 2532}, 3840, 2160, {898, 1944}},
        {"a landscape layout too wide for a narrow display is narrowed", {1920, 1080}, 1000, 1400, {900, 506}},
        {"a degenerate reference counts as square", {0, 0}, 1000, 1000, {900, 900}},
    };
    for (const auto& c : cases) EXPECT_EQ(WindowShape::Fit(c.reference, c.usableW, c.usableH), c.expect) << c.why;
}

// In the first case the search must pass over A, whose scaler has another mode, and go down into
// the children of B. A scene with nothing usable gives an empty result, even when the JSON isn't
// an object at all.
TEST(WindowShape, TakesTheFirstScreenScaledCanvasOfTheScene) {
    auto scene = [](const char* text) { return Json::parse(text); };
    struct Case {
        const char* why;
        const char* scene;
        std::optional<WindowSize> expect;
    } cases[] = {
        {"a nested canvas after a constant-pixel one",
         R"({"objects": [{"name": "A", "components": [{"type": "CanvasScaler", "uiScaleMode": "ConstantPixelSize",
              "referenceResolution": [800, 600]}]},
             {"name": "B", "children": [{"name": "Canvas", "components": [{"type": "Canvas"},
              {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1170, 2532]}]}]}]})",
         WindowSize{1170, 2532}},
        {"no canvas scaler", R"({"objects": [{"name": "A", "components": [{"type": "Canvas"}]}]})", std::nullopt},
        {"a resolution that is not two positive numbers",
         R"({"objects": [{"name": "A", "components": [{"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
              "referenceResolution": [0, "x"]}]}]})",
         std::nullopt},
        {"not a scene", R"([1, 2])", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(WindowShape::LayoutReference(scene(c.scene)), c.expect) << c.why;
    // A path that can't be read also gives an empty result.
    EXPECT_FALSE(WindowShape::LayoutReferenceOfFile("/nonexistent/scene.json"));
}
