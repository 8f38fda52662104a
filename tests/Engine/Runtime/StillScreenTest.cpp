/*
 * Checks that the main loop presents a frame only when something drawn has changed, while updates
 * and timers go on running. The fixture installs the UI system with a counting renderer, builds a
 * canvas with a box and a label, and drives the loop frame by frame on a fixed time step. The
 * tests change the scene, let Run play some seconds and compare the number of frames presented
 * meanwhile.
 */
#include <gtest/gtest.h>

#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/Redraw.h"
#include "Engine/Core/Time.h"
#include "Engine/IO/Files.h"
#include "Engine/Runtime/MainLoop.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/HeadlessRenderer.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/UISystem.h"
#include "tests/Engine/UI/UITestScene.h"
#include "tests/support/TestSupport.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// A renderer that draws every frame, as a window does, and counts the frames it presents.
class CountingRenderer : public HeadlessRenderer {
public:
    CountingRenderer() : HeadlessRenderer(64, 48) {}
    bool DrawsEveryFrame() const override { return true; }
    // A frame that the loop skips never gets here, so the count holds just the presented ones.
    void EndFrame() override { ++presented; }
    int presented = 0;
};

// A fixed-step frame loop over a small scene, drawing into the counting renderer.
class StillScreen : public ::testing::Test {
protected:
    void SetUp() override {
        Files::SetContentPath((TestSupport::SourceDir() / "content").string());
        Time::SetFixedStep(33);
        TweenManager::ResetDefault();
        UISystem::Install({true, 64, 48, "test"});
        // The UI system gets the address of a fixture member, so Shutdown in TearDown has to run
        // before the fixture is destroyed.
        UISystem::SetRenderer(&renderer);
        auto* canvas = UITest::Scene::Canvas("c");
        box = UITest::Scene::Box(canvas, "box", 0, 0, 20, 20, {1, 0, 0, 1});
        auto* text = Object::Create("text", canvas);
        text->Transform().sizeDelta = {60, 20};
        label = text->AddComponent<Label>();
        label->text = "Hi";
        // Drops a redraw request left over from building the scene, so that the tests start with
        // none pending.
        Redraw::Take();
    }
    void TearDown() override {
        UISystem::Shutdown();
        TweenManager::ResetDefault();
        Time::SetFixedStep(0);
    }
    // Frames for the given seconds of fixed-step time; the frames presented meanwhile.
    int Run(double seconds) {
        int before = renderer.presented;
        // Only whole steps of 33 ms are played: Run(3) makes 3000 / 33 = 90 frames, Run(2) makes
        // 60 and Run(1) makes 30.
        for (int i = 0; i < static_cast<int>(seconds * 1000 / 33); ++i) loop.Frame();
        return renderer.presented - before;
    }

    UITest::Scene scene{64, 48};
    CountingRenderer renderer;
    MainLoop loop{MainLoop::Settings{}};
    Object* box = nullptr;
    Label* label = nullptr;
};

}  // namespace

TEST_F(StillScreen, PresentsOnlyFramesWhoseDrawnStateChanged) {
    EXPECT_EQ(Run(3), 1);  // the first frame only
    // Each kind of drawn change presents exactly one more frame.
    auto sprite = [](Color32 c) { return Sprite::FromTexture(Texture::Create(2, 2, c)); };
    auto* image = box->GetComponent<Image>();
    Object* top = nullptr;
    // The changes run in this order and build on each other. The pixel change needs the texture
    // set by the sprite entry, the order change and the destruction need the canvas stored in top,
    // and the box is switched off only after the other changes to it.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"colour", [&] { image->color = {0, 1, 0, 1}; }},
        {"position", [&] { box->Transform().anchoredPosition = {3, 0}; }},
        {"size", [&] { box->Transform().sizeDelta = {24, 20}; }},
        {"text", [&] { label->text = "Ho"; }},
        {"sprite", [&] { image->sprite = sprite({0, 0, 255, 255}); }},
        {"sprite pixels", [&] { image->sprite->GetTexture()->SetPixel(0, 0, {255, 255, 0, 255}); }},
        {"group alpha", [&] { box->AddComponent<CanvasGroup>()->alpha = 0.5f; }},
        {"new canvas", [&] { top = UITest::Scene::Canvas("top", 5); UITest::Scene::Box(top, "cover", 0, 0, 30, 30); }},
        {"canvas order", [&] { top->GetComponent<Canvas>()->SetSortingOrder(-5); }},
        {"destroyed", [&] { Destroy(top); }},
        {"active flag", [&] { box->SetActive(false); }},
        {"redraw request", [] { Redraw::Request(); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        // Playing 60 frames instead of one also shows that a change doesn't keep the screen
        // presenting after it has been drawn.
        EXPECT_EQ(Run(2), 1) << what;
    }
    // Changed and changed back before a frame: nothing to present.
    label->text = "Hu";
    // The label has shown "Ho" since the text entry in the list, so the next frame matches the
    // last one presented. What counts is the state at the frame, not the writes in between.
    label->text = "Ho";
    EXPECT_EQ(Run(1), 0);
}

TEST_F(StillScreen, TweensAndTypewriterKeepItDrawing) {
    Run(0.5);
    Tweens::Fade(*box->GetComponent<Image>(), 0.0f, 1.0f);
    int fading = Run(1);
    // Run(1) plays 30 frames, or 990 ms of a fade lasting 1000 ms, so nearly all of them must
    // present; 25 leaves some room. The last 10 ms fall into the next run, which may therefore
    // present once more.
    EXPECT_GE(fading, 25);
    EXPECT_LE(Run(1), 1);  // still again once the fade ends
    Tweens::TypeText(*label, "A longer line", 1.0f);
    // Typing changes the picture only when a character appears: 13 characters in one second give
    // about 13 presents in 30 frames, hence the bound of 10.
    EXPECT_GE(Run(1), 10);
    EXPECT_LE(Run(1), 1);
}

TEST_F(StillScreen, UpdatesAndTimersStillRunOnAStillScreen) {
    int updates = 0;
    int hook = FrameHooks::Add(FramePhase::LateUpdate, [&] { ++updates; });
    Run(2);
    // The hook refers to a local of this test, so it has to go before the test returns.
    FrameHooks::Remove(hook);
    EXPECT_EQ(updates, static_cast<int>(2000 / 33));
    EXPECT_EQ(renderer.presented, 1);
}
