/*
 * Runs the UI system headless on a scene file and checks what it offers to the rest of the engine:
 * the hooks that find a target, dump the tree and take a screenshot, and the renderer behind them.
 * Install puts the hooks in place and Shutdown takes them away, so they are used only between the
 * two. Positions are worked out from the scene's design units and compared in screen pixels. Two
 * smaller tests cover which addresses Browser opens and how huge numbers in a scene file are
 * stored.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Application.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/IO/Files.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneFile.h"
#include "Engine/UI/Browser.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/UISystem.h"
#include "tests/Engine/UI/UITestScene.h"
#include "tests/support/TestSupport.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// A host scene in the file format, using the UI types and their fields.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [
     {"type": "Canvas", "sortingOrder": 40000},
     {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [640, 480],
      "matchWidthOrHeight": 0.5}],
   "children": [
     {"name": "Panel", "rect": {"sizeDelta": [200, 100], "anchoredPosition": [-100, 50]},
      "components": [{"type": "CanvasGroup", "alpha": 0.5},
                     {"type": "Image", "color": "#FF000080", "raycastTarget": false}],
      "children": [
        {"name": "Title", "rect": {"sizeDelta": [180, 40]},
         "components": [{"type": "Label", "text": "Hello", "fontSize": 20, "alignment": "MiddleCenter",
                         "color": [1, 1, 1, 1]}]},
        {"name": "Ok", "rect": {"sizeDelta": [60, 30], "anchoredPosition": [60, -30]},
         "components": [{"type": "Image"}, {"type": "Button", "targetGraphic": "Canvas/Panel/Ok"}]}]},
     {"name": "Hidden", "active": false, "components": [{"type": "Image"}]}]}
]})";

}  // namespace

TEST(UISystem, HeadlessInstallServesDumpScreenshotAndTargets) {
    TestSupport::TempDir content;
    TestSupport::WriteFile(content.Path() / "scenes/UI.json", kScene);
    TestSupport::WriteFile(content.Path() / "Resources/fonts.json",
                           TestSupport::ReadFile(TestSupport::SourceDir() / "content/Resources/fonts.json"));
    Files::SetContentPath(content.Str());
    UITest::Scene scene(320, 240);
    UISystem::Install({true, 320, 240, "test"});
    ASSERT_TRUE(SceneManager::LoadScene("UI"));
    ASSERT_TRUE(UISystem::GetRenderer());
    // No frame is run in this test, so the hooks below must answer without one.
    EXPECT_FALSE(UISystem::GetRenderer()->DrawsEveryFrame());

    // Fields read from the file.
    Object* canvas = Object::Find("Canvas");
    ASSERT_TRUE(canvas);
    // The file asks for 40000, which is more than a signed 16-bit number holds. It is held at the
    // maximum; wrapping round would give -25536 and put the canvas behind the others.
    EXPECT_EQ(canvas->GetComponent<Canvas>()->SortingOrder(), 32767);
    Object* ok = Object::Find("Canvas/Panel/Ok");
    ASSERT_TRUE(ok);
    // The path in the file names the button's own object, and it resolves to the Image there.
    EXPECT_EQ(ok->GetComponent<Button>()->targetGraphic.Get(), ok->GetComponent<Image>());
    EXPECT_EQ(Object::Find("Canvas/Panel/Title")->GetComponent<Label>()->alignment, Text::TextAnchor::MiddleCenter);

    // The screen is half the reference size: everything at half scale. Ok's centre: panel centre
    // (-100, 50) + (60, -30) design units from the screen centre.
    auto target = FrameHooks::FindTargetHook()("Ok");
    ASSERT_TRUE(target);
    // Both 320 / 640 and 240 / 480 are 0.5, so the scale doesn't depend on matchWidthOrHeight. The
    // result is 160 - 20 = 140.
    EXPECT_NEAR(target->x, 160 + (-100 + 60) * 0.5f, 1e-3);
    // The target counts y from the top while the design units count upwards, hence the
    // subtraction: 120 - 10 = 110.
    EXPECT_NEAR(target->y, 120 - (50 - 30) * 0.5f, 1e-3);
    // The object exists but is inactive, and gets the same answer as a name that isn't there.
    EXPECT_FALSE(FrameHooks::FindTargetHook()("Hidden"));
    EXPECT_FALSE(FrameHooks::FindTargetHook()("Nobody"));

    TestSupport::TempDir out;
    std::string dumpFile = (out.Path() / "tree.json").string();
    ASSERT_TRUE(FrameHooks::DumpHook()(dumpFile));
    Json dump = Json::parse(TestSupport::ReadFile(dumpFile));
    EXPECT_EQ(dump["screen"], (Json{{"width", 320}, {"height", 240}}));
    const Json* sceneJson = nullptr;
    // Looked up by name, so the test doesn't depend on the scene's place in the list.
    for (auto& s : dump["scenes"])
        if (s["name"] == "UI") sceneJson = &s;
    ASSERT_TRUE(sceneJson);
    const Json& c = (*sceneJson)["objects"][0];
    EXPECT_EQ(c["name"], "Canvas");
    EXPECT_EQ(c["components"][0]["type"], "Canvas");
    EXPECT_EQ(c["components"][0]["sortingOrder"], 32767);
    // Screen pixels, not the 640 x 480 design units of the reference resolution.
    EXPECT_EQ(c["rect"], (Json{{"x", 0.0}, {"y", 0.0}, {"w", 320.0}, {"h", 240.0}}));
    const Json& panel = c["children"][0];
    EXPECT_EQ(panel["alpha"], 0.5);
    // The centre is at 160 - 50 = 110 and 120 - 25 = 95. Taking off half of 100 x 50 gives the
    // corner (60, 70).
    EXPECT_EQ(panel["rect"], (Json{{"x", 60.0}, {"y", 70.0}, {"w", 100.0}, {"h", 50.0}}));
    // The component's own colour as the file has it; the group's alpha is reported apart, on the
    // object, and not multiplied in.
    EXPECT_EQ(panel["components"][1]["color"], "#FF000080");
    EXPECT_EQ(panel["components"][1]["sprite"], nullptr);
    const Json& title = panel["children"][0];
    EXPECT_EQ(title["components"][0]["type"], "Label");
    EXPECT_EQ(title["components"][0]["text"], "Hello");
    EXPECT_EQ(title["components"][0]["lineCount"], 1);
    // Inactive objects stay in the dump, marked as such, so a reader can tell a hidden object from
    // a missing one.
    const Json& hidden = c["children"][1];
    EXPECT_EQ(hidden["active"], false);
    EXPECT_EQ(hidden["visible"], false);
    EXPECT_TRUE(hidden.contains("children"));

    std::string shotFile = (out.Path() / "shot.png").string();
    ASSERT_TRUE(FrameHooks::ScreenshotHook()(shotFile));
    auto png = Files::ReadBytes(shotFile);
    ASSERT_TRUE(png);
    auto shot = Texture::Decode(*png).ValueOr(nullptr);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 320);
    // The panel: half-alpha red at half alpha again through its group, over black.
    auto p = shot->GetPixel(70, 240 - 1 - 80);
    // 0x80 is about half, and half of that again is a quarter: 255 * 0.25 is about 64. GetPixel
    // counts rows from the bottom, so the sample is at (70, 80) from the top left, inside the
    // panel but above the title, which begins at row 85.
    EXPECT_NEAR(p.r, 64, 3);

    // A resolution change resizes the surface.
    Screen::SetResolution(200, 100, FullScreenMode::Windowed);
    // The renderer and Screen must agree, or layout and drawing would use different sizes.
    EXPECT_EQ(UISystem::GetRenderer()->Width(), 200);
    EXPECT_EQ(Screen::Width(), 200);

    UISystem::Shutdown();
    // The hook is empty after the shutdown, so callers have to test it before they call it.
    EXPECT_FALSE(FrameHooks::DumpHook());
    EXPECT_FALSE(UISystem::GetRenderer());
}

TEST(Browser, OpensOnlyWebAddressesAndRecordsThemWhenLogged) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://example.test/pay?x=1", true}, {"HTTP://example.test", true}, {"http://", false},
        {"https:///path", false},               {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
        {"https://a.test/ b", false},           {"https://a.test/\n", false},  {"", false},
        {"-https://a.test", false},
    };
    // The scheme must be http or https, in either case, and stand at the very start, with a host
    // after it. A space or a line break anywhere spoils the address.
    for (const auto& c : cases) EXPECT_EQ(Browser::IsOpenable(c.url), c.ok) << c.url;

    TestSupport::TempDir dir;
    std::string log = (dir.Path() / "browser.log").string();
    // With a log path set, accepted addresses are written to a file that the test can read back.
    Application::SetBrowserLogPath(log);
    EXPECT_TRUE(Browser::OpenURL("https://example.test/a"));
    // Placed between two accepted addresses, so a line for it would show up in the middle of the
    // log.
    EXPECT_FALSE(Browser::OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(Browser::OpenURL("http://example.test/b"));
    // The setting outlasts this test and must not go on naming a file in the temporary folder.
    Application::SetBrowserLogPath("");
    EXPECT_EQ(TestSupport::ReadFile(log), "https://example.test/a\nhttp://example.test/b\n");
}

// Out-of-range numbers in a scene file saturate (found by fuzzing: "sortingOrder": 3e118).
TEST(UISystem, HugeNumbersInSceneFilesSaturate) {
    // The scene is parsed without installing the UI, so its component types have to be made known
    // first.
    UISystem::RegisterComponents();
    auto scene = SceneFile::Parse("Huge", R"({"objects": [{"name": "C",
        "rect": {"sizeDelta": [1e300, -1e300], "localRotation": 1e39},
        "components": [{"type": "Canvas", "sortingOrder": 3e118},
                       {"type": "Image", "color": [1e300, 0, 0, 1]}]}]})");
    ASSERT_TRUE(scene);
    Object& c = *scene->RootObjects().at(0);
    // 3e118 ends at the same limit as the 40000 in the test above.
    EXPECT_EQ(c.GetComponent<Canvas>()->SortingOrder(), 32767);
    // 1e300 fits a double but not a float, which ends near 3.4e38, so the stored size becomes
    // infinite.
    EXPECT_TRUE(std::isinf(c.Transform().sizeDelta.x));
    // Only the sign is checked: the huge negative size must not turn positive.
    EXPECT_LT(c.Transform().sizeDelta.y, 0);
}
