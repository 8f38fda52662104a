/*
 * Loads a scene file of store widgets, plays pointer input through whole frames and judges the
 * outcome from the JSON dump alone. Frame queues the pointer's state and runs every phase once, so
 * a drag is a series of calls with changing positions. Named and Comp then pick objects and
 * components out of the dump. The UI must be installed before the scene is loaded, and the pager
 * needs some frames after the release to settle before the dump is taken.
 */
#include <gtest/gtest.h>

#include "Engine/Core/FrameHooks.h"
#include "Engine/IO/Files.h"
#include "Engine/UI/UISystem.h"
#include "tests/Engine/UI/UITestScene.h"
#include "tests/support/TestSupport.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// A scene file with a pager of three pages and its dots, a fitted section of two rows over a
// second section, and a slider, on a 800 x 600 screen.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Pager", "rect": {"sizeDelta": [400, 200], "anchoredPosition": [0, 150]},
     "components": [{"type": "Image"}, {"type": "ScrollPage", "content": "Canvas/Pager/Content", "startingPage": 0}],
     "children": [{"name": "Content", "children": [
        {"name": "P0", "components": [{"type": "Image"}]}, {"name": "P1", "components": [{"type": "Image"}]},
        {"name": "P2", "components": [{"type": "Image"}]}]}]},
    {"name": "Dots", "rect": {"anchoredPosition": [0, 20], "sizeDelta": [120, 20]},
     "components": [{"type": "ToggleGroup"}, {"type": "PageDots", "pager": "Canvas/Pager"}],
     "children": [
       {"name": "Toggle_0", "rect": {"sizeDelta": [20, 20]}, "components": [{"type": "Image"}, {"type": "Toggle", "isOn": false, "group": "Canvas/Dots"}]},
       {"name": "Toggle_1", "rect": {"sizeDelta": [20, 20]}, "components": [{"type": "Image"}, {"type": "Toggle", "isOn": false, "group": "Canvas/Dots"}]},
       {"name": "Toggle_2", "rect": {"sizeDelta": [20, 20]}, "components": [{"type": "Image"}, {"type": "Toggle", "isOn": false, "group": "Canvas/Dots"}]}]},
    {"name": "Sections", "rect": {"anchoredPosition": [0, -200], "sizeDelta": [300, 200]},
     "components": [{"type": "VerticalLayoutGroup", "spacing": 10}],
     "children": [
       {"name": "Section", "rect": {"sizeDelta": [300, 0]},
        "components": [{"type": "VerticalLayoutGroup", "padding": {"top": 5, "bottom": 5}, "spacing": 2,
                        "childControlWidth": true, "childForceExpandWidth": true},
                       {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
        "children": [{"name": "Row0", "rect": {"sizeDelta": [10, 30]}}, {"name": "Row1", "rect": {"sizeDelta": [10, 30]}}]},
       {"name": "After", "rect": {"sizeDelta": [300, 20]}}]},
    {"name": "Slider", "rect": {"anchoredPosition": [0, -100], "sizeDelta": [200, 20]},
     "components": [{"type": "Image"}, {"type": "Slider", "minValue": 10, "maxValue": 20, "value": 12,
                     "fillRect": "Canvas/Slider/Fill"}],
     "children": [{"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}]}]}
]})";

// One frame in the main loop's order, with the pointer at (x, y) from the top left.
void Frame(float x, float y, std::optional<bool> button = std::nullopt) {
    Time::BeginFrame();
    // Input counts y from the bottom, the tests from the top. The 600 is this scene's screen
    // height, so another height needs another number here.
    Input::QueueMouseMove({x, 600 - y});
    // Without a value no button event is queued, so a button pressed earlier stays down through a
    // drag.
    if (button) Input::QueueMouseButton(0, *button);
    // Has to follow the queueing, so that the events belong to this frame and the hooks and
    // updates below see them.
    Input::BeginFrame();
    FrameHooks::Run(FramePhase::Input);
    SceneManager::RunUpdate();
    FrameHooks::Run(FramePhase::Tween);
    SceneManager::RunLateUpdate();
    FrameHooks::Run(FramePhase::LateUpdate);
    SceneManager::EndOfFrame();
}

// Searches depth first and returns the first match, so names must be unique for a sure result. The
// pointer leads into the given JSON and is good only while that lives.
const Json* Named(const Json& objects, const std::string& name) {
    for (const auto& o : objects) {
        if (o["name"] == name) return &o;
        if (const Json* found = Named(o["children"], name)) return found;
    }
    return nullptr;
}

const Json& Comp(const Json& object, const std::string& type) {
    for (const auto& c : object["components"])
        if (c["type"] == type) return c;
    // Static because the function returns a reference, which must outlive the call when no
    // component has the type.
    static const Json none;
    return none;
}

}  // namespace

TEST(StoreWidgetsScene, SceneFileWidgetsRunInTheFrameAndDumpTheirFields) {
    TestSupport::TempDir content;
    TestSupport::WriteFile(content.Path() / "scenes/W.json", kScene);
    // The scene runs on a content folder of its own, so the font list is copied in from the source
    // tree.
    TestSupport::WriteFile(content.Path() / "Resources/fonts.json",
                           TestSupport::ReadFile(TestSupport::SourceDir() / "content/Resources/fonts.json"));
    Files::SetContentPath(content.Str());
    UITest::Scene scene(800, 600);
    // With a fixed step, the movement after the release depends on the number of frames and not on
    // the speed of the machine.
    Time::SetFixedStep(20);
    UISystem::Install({true, 800, 600, "test"});
    ASSERT_TRUE(SceneManager::LoadScene("W"));
    // One frame with the pointer in the corner, away from all widgets, before the input starts.
    Frame(0, 0);

    // Drag the pager (screen x 200..600, y 50..250 from the top) left by 160 px: the next page.
    Frame(500, 150, true);
    // Eight frames of 20 px each. The total of 160 px is 40% of the 400 px page.
    for (float x = 480; x >= 340; x -= 20) Frame(x, 150);
    Frame(340, 150, false);
    // Gives the pager time to glide the rest of the way to the page.
    for (int i = 0; i < 20; i++) Frame(340, 150);
    // Press the slider (screen x 300..500, y 390..410) at 75%.
    Frame(450, 400, true);
    Frame(450, 400, false);

    TestSupport::TempDir out;
    std::string file = (out.Path() / "tree.json").string();
    ASSERT_TRUE(FrameHooks::DumpHook()(file));
    Json dump = Json::parse(TestSupport::ReadFile(file));
    const Json* objects = nullptr;
    // The dump lists scenes by name, so the right one is looked up instead of taken by position.
    for (const auto& s : dump["scenes"])
        if (s["name"] == "W") objects = &s["objects"];
    ASSERT_TRUE(objects);

    const Json& pager = Comp(*Named(*objects, "Pager"), "ScrollPage");
    EXPECT_EQ(pager["page"], 1);
    EXPECT_EQ(pager["pageCount"], 3);
    // Page 1 of pages 0 to 2 lies halfway along the scroll range.
    EXPECT_NEAR(pager["normalizedPosition"][0].get<double>(), 0.5, 1e-4);
    // The whole object is compared, so an added or missing field fails too.
    EXPECT_EQ(Comp(*Named(*objects, "Dots"), "PageDots"), (Json{{"type", "PageDots"}, {"enabled", true}, {"page", 1}, {"dots", 3}}));
    // The file has all three toggles off; this one is on because the dots follow the pager.
    EXPECT_EQ(Comp(*Named(*objects, "Toggle_1"), "Toggle")["isOn"], true);
    EXPECT_EQ(Comp(*Named(*objects, "Toggle_0"), "Toggle")["isOn"], false);
    // The page now fills the pager's own rectangle. Its top is 300 - 150 - 100 = 50, as the dump
    // counts y downwards.
    EXPECT_EQ((*Named(*objects, "P1"))["rect"], (Json{{"x", 200.0}, {"y", 50.0}, {"w", 400.0}, {"h", 200.0}}));

    // 5 + 30 + 2 + 30 + 5 = 72 high, rows as wide as the section; the next section 10 below it.
    const Json& section = *Named(*objects, "Section");
    // The file gives the section a height of 0, so all of this comes from the fitter.
    EXPECT_EQ(section["rect"]["h"], 72.0);
    // The file says 10; the group controls the width and expands it to the section's.
    EXPECT_EQ((*Named(*objects, "Row1"))["rect"]["w"], 300.0);
    EXPECT_EQ((*Named(*objects, "After"))["rect"]["y"], section["rect"]["y"].get<double>() + 72 + 10);
    EXPECT_EQ(Comp(section, "ContentSizeFitter")["verticalFit"], "PreferredSize");
    EXPECT_EQ(Comp(section, "VerticalLayoutGroup")["spacing"], 2.0);

    const Json& slider = Comp(*Named(*objects, "Slider"), "Slider");
    // The press is at (450 - 300) / 200 = 0.75 of the track, and 10 + 0.75 * (20 - 10) = 17.5.
    EXPECT_NEAR(slider["value"].get<double>(), 17.5, 1e-4);
    EXPECT_EQ(slider["minValue"], 10.0);
    EXPECT_EQ(slider["maxValue"], 20.0);
    // The fill covers the same share of the track: 0.75 * 200.
    EXPECT_NEAR((*Named(*objects, "Fill"))["rect"]["w"].get<double>(), 150, 0.01);
    UISystem::Shutdown();
}
