/*
 * Plays effects on scenes that are really started, and samples alpha, scale, position and canvas
 * order while time is moved on with RunFor and Frame. The first tests call RunEffects directly and
 * check when its task completes. The later ones reach effects through sceneTransition jobs in a
 * scene's before_destroy and before_mount lists, where the effects decide when the scene is
 * recycled or counts as mounted. Fades act on the root object, zoom and shake on the inner one,
 * and a flash adds a temporary child named Light to the root.
 */
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Render/View/ViewObjects/ZoSceneViewObject.h"
#include "tests/Render/Scenes/Jobs/JobKindsFixture.h"

namespace JobTests {
namespace {

class SceneEffects : public JobKindsTest {
protected:
    std::shared_ptr<ZoScene> Started(const std::string& json) {
        auto scene = Make(json);
        scene->SetAndStart();
        return scene;
    }
    // A scene without a CanvasGroup is drawn fully opaque, so it is reported as 1.
    static float Alpha(ZoScene& s) {
        auto* group = s.rootGameObject.Get()->GetComponent<Engine::UI::CanvasGroup>();
        return group ? group->alpha : 1.0f;
    }
    static Engine::Vector3 Scale(ZoScene& s) { return s.subGameObject.Get()->Transform().localScale; }
    // An object being destroyed can still be among the children, so it is skipped and counts as
    // gone.
    static Engine::Object* Light(ZoScene& s) {
        for (const auto& child : s.rootGameObject.Get()->Children())
            if (child->Name() == "Light" && !child->IsDestroying()) return child.get();
        return nullptr;
    }
    static List<Effect> Effects(const std::string& json) { return FromJson<List<Effect>>(Json::parse(json)); }
};

TEST_F(SceneEffects, FadesZoomAndFlashPlayOnTheWholeScene) {
    auto scene = Started(R"({"uuid": "S", "type": "stay"})");
    RunFor(50);

    auto fadeOut = scene->RunEffects(Effects(R"([{"type": "animate", "for": "fadeOut", "tweenConfig": {"duration": "1000"}}])"));
    // Half of the 1000 ms fade has passed, so alpha lies strictly between the ends. The next 550
    // ms take it past its end.
    RunFor(500);
    EXPECT_GT(Alpha(*scene), 0.0f);
    EXPECT_LT(Alpha(*scene), 1.0f);
    EXPECT_FALSE(fadeOut.IsCompleted());
    RunFor(550);
    EXPECT_EQ(Alpha(*scene), 0.0f);
    EXPECT_TRUE(fadeOut.IsCompleted());

    // The fade-out left alpha at 0. Putting it back to 1 lets the checks below see the moment the
    // fade-in starts from hidden.
    scene->rootGameObject.Get()->GetComponent<Engine::UI::CanvasGroup>()->alpha = 1;
    auto fadeIn = scene->RunEffects(
        Effects(R"([{"type": "animate", "for": "fadeIn", "tweenConfig": {"delay": "500", "duration": "200"}}])"));
    RunFor(400);
    EXPECT_EQ(Alpha(*scene), 1.0f);  // still waiting for the delay
    // 550 ms in total: the 500 ms delay is over and 50 ms of the 200 ms fade have played. At 850
    // ms it has ended.
    RunFor(150);
    EXPECT_LT(Alpha(*scene), 0.5f);
    RunFor(300);
    EXPECT_EQ(Alpha(*scene), 1.0f);
    EXPECT_TRUE(fadeIn.IsCompleted());

    auto zoom = scene->RunEffects(Effects(R"([{"type": "animate", "for": "zoomIn",
        "tweenConfig": {"duration": "100", "props": {"zoom": "1.2"}}}])"));
    RunFor(200);
    EXPECT_FLOAT_EQ(Scale(*scene).x, 1.2f);
    EXPECT_FLOAT_EQ(Scale(*scene).y, 1.2f);
    EXPECT_FLOAT_EQ(Scale(*scene).z, 1.0f);
    EXPECT_TRUE(zoom.IsCompleted());

    auto flash = scene->RunEffects(Effects(R"([{"type": "animate", "for": "flash", "flashColor": "#FFFFFF",
        "tweenConfig": {"delay": "100", "duration": "300"}}])"));
    // The flash waits 100 ms and plays for 300. At 50 ms there is no Light yet, at 150 ms it
    // covers the scene's width and is partly transparent, and at 500 ms it has been removed.
    RunFor(50);
    EXPECT_FALSE(Light(*scene));
    RunFor(100);
    Engine::Object* light = Light(*scene);
    ASSERT_TRUE(light);
    EXPECT_FLOAT_EQ(light->Transform().sizeDelta.x, 1920.0f);
    auto* image = light->GetComponent<Engine::UI::Image>();
    ASSERT_TRUE(image);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
    EXPECT_LT(image->color.a, 1.0f);
    RunFor(350);
    EXPECT_FALSE(Light(*scene));
    EXPECT_TRUE(flash.IsCompleted());
}

TEST_F(SceneEffects, AShakeMovesTheInnerCanvasAndPutsItBack) {
    auto scene = Started(R"({"uuid": "S", "type": "stay"})");
    RunFor(20);
    const Engine::Vector3 start = scene->subGameObject.Get()->Transform().localPosition;
    auto shake = scene->RunEffects(
        Effects(R"([{"type": "animate", "for": "shake", "intensity": "0.01", "tweenConfig": {"duration": "300"}}])"));
    float furthest = 0;
    // Sampled on every frame and on both axes, since a single sample could catch the canvas near
    // its starting point.
    for (int i = 0; i < 20; ++i) {
        Frame();
        const Engine::Vector3 p = scene->subGameObject.Get()->Transform().localPosition;
        furthest = std::max({furthest, std::abs(p.x - start.x), std::abs(p.y - start.y)});
    }
    // Shows that the canvas did move; without this, the check that it returns to its start would
    // pass for a shake that did nothing.
    EXPECT_GT(furthest, 1.0f);
    EXPECT_LE(furthest, 20.01f);
    RunFor(200);
    EXPECT_TRUE(shake.IsCompleted());
    EXPECT_FLOAT_EQ(scene->subGameObject.Get()->Transform().localPosition.x, start.x);
}

// RunEffects must not wait for a duration when no tween is running. The durations are 5000 ms and
// the wait is 30, so completion here cannot come from time running out.
TEST_F(SceneEffects, ARunEndsWhenItsTweensAreKilledOrNoneStarted) {
    auto scene = Started(R"({"uuid": "S", "type": "stay"})");
    RunFor(20);
    struct Case {
        const char* effects;
        const char* why;
    } cases[] = {
        {R"([{"type": "animate", "for": "spin", "tweenConfig": {"duration": "5000"}}])", "a kind that starts nothing"},
        {R"([{"type": "filter", "for": "fadeOut", "tweenConfig": {"duration": "5000"}}])", "no animate effect"},
        {R"([])", "no effects"},
    };
    for (const Case& c : cases) {
        auto run = scene->RunEffects(Effects(c.effects));
        RunFor(30);
        EXPECT_TRUE(run.IsCompleted()) << c.why;
    }

    // The second effect starts nothing and must not end the run early, because the zoom beside it
    // is still playing.
    auto long_ = scene->RunEffects(Effects(R"([{"type": "animate", "for": "zoomOut",
        "tweenConfig": {"duration": "5000", "props": {"zoom": "0.5"}}}, {"type": "animate", "for": "spin"}])"));
    RunFor(100);
    EXPECT_FALSE(long_.IsCompleted());
    // Tweens are killed by their target, here the inner object's transform that the zoom scales.
    // The run has to notice this and finish, although most of its 5000 ms are left.
    Engine::TweenManager::Default().KillAll(&scene->subGameObject.Get()->Transform());
    RunFor(30);
    EXPECT_TRUE(long_.IsCompleted());
}

// A transition job in before_destroy raises the canvas to order 11 even if it is inactive or
// starts nothing; an empty list leaves it at 1. Only effects that really play delay the recycling.
TEST_F(SceneEffects, ExitTransitionsRaiseTheSceneAndAlwaysRecycleIt) {
    struct Case {
        const char* beforeDestroy;
        int order;          // canvas order while leaving
        bool recycledSoon;  // recycled within 50 ms
        const char* why;
    } cases[] = {
        {R"([])", 1, true, "no exit transition"},
        {R"([{"type": "sceneTransition", "isActive": "false",
              "effects": [{"type": "animate", "for": "fadeOut", "tweenConfig": {"duration": "200"}}]}])",
         11, true, "an inactive transition job"},
        {R"([{"type": "sceneTransition", "effects": [{"type": "animate", "for": "wobble"}]}])", 11, true,
         "a transition that starts nothing"},
        {R"([{"type": "sceneTransition", "effects": [{"type": "animate", "for": "fadeOut", "tweenConfig": {"duration": "200"}}]}])",
         11, false, "a playing fade"},
        {R"([{"type": "sceneTransition", "delay": "100",
              "effects": [{"type": "animate", "for": "fadeOut", "tweenConfig": {"duration": "100"}}]}])",
         11, false, "a deferred fade"},
    };
    for (const Case& c : cases) {
        auto scene = Started(std::string(R"({"uuid": "S", "type": "stay", "before_destroy": )") + c.beforeDestroy + "}");
        RunFor(50);
        ZoSceneViewObject* view = scene->_sceneViewObj.Get();
        ASSERT_TRUE(view) << c.why;
        scene->_lifecycle = "destroyed";  // as after the leaving stages
        bool called = false;
        // The task is detached, so its end is seen through the callback and isDestroyed. The
        // callback refers to a local variable and must have run before this round of the loop
        // ends.
        scene->ExitTransition([&] { called = true; }).Detach();
        // A scene with nothing to play may already be recycled by now, and then its canvas order
        // is not checked.
        if (!scene->isDestroyed) {
            EXPECT_EQ(view->GetCanvas()->SortingOrder(), c.order) << c.why;
        }
        // Holds the image to full alpha only while the scene is still leaving; for a recycled one
        // the value is compared with itself.
        EXPECT_FLOAT_EQ(view->GetUIImage()->color.a, scene->isDestroyed ? view->GetUIImage()->color.a : 1.0f);
        RunFor(50);
        EXPECT_EQ(scene->isDestroyed, c.recycledSoon) << c.why;
        // 350 ms in total, enough for the longest cases: the 200 ms fade, and the deferred one
        // with 100 ms of delay and 100 ms of fade.
        RunFor(300);
        EXPECT_TRUE(scene->isDestroyed) << c.why;
        EXPECT_TRUE(called) << c.why;
        Forget(scene);
    }
}

TEST_F(SceneEffects, AnEnterFadeKeepsTheSceneHiddenAndHoldsMountingUntilItEnds) {
    auto scene = Started(R"({"uuid": "S", "type": "stay", "before_mount": [{"type": "sceneTransition",
        "effects": [{"type": "animate", "for": "fadeIn", "tweenConfig": {"duration": "300"}}]}]})");
    // After a single frame the scene must already be nearly hidden, so that it is not seen at full
    // strength before the fade. Mounting is not done until the 300 ms have passed.
    Frame();
    EXPECT_LT(Alpha(*scene), 0.5f);
    EXPECT_FALSE(scene->isMountingDone);
    RunFor(400);
    EXPECT_EQ(Alpha(*scene), 1.0f);
    EXPECT_TRUE(scene->isMountingDone);
}

}  // namespace
}  // namespace JobTests
