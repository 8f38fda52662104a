// Click keys, the long press, its fast-forward ring and quick autoplay.
#include "tests/Render/App/PlayerFixture.h"

#include "Engine/Scene/Object.h"
#include "Render/Models/Plugin.h"
#include "Render/Scenes/ZoPlugin.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/View/LoadingView/LoadingCycle.h"

namespace PlayerTests {
namespace {

using Engine::Input;
using Engine::KeyCode;
using Render::App;

// Runs a story of three click scenes, s1 to s3, so each move shows as a new current scene uuid.
// Every test starts on s1 with a mounted scene and feeds input through the engine's queue.
class AppInputTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        WriteBundle(Game(Json::array({ClickScene("s1", 0), ClickScene("s2", 1), ClickScene("s3", 2)})));
        Start();
        Frames(2);  // s1 mounted: its click move is prepared
        ASSERT_NE(CurrentApp(), nullptr);
        ASSERT_EQ(CurrentApp()->currentScene.uuid, "s1");
    }
    std::string Current() const { return CurrentApp()->currentScene.uuid.value_or(""); }
    // The key is down for one 33 ms frame, far below the half second of a long press, so this is a
    // plain click. The release is queued after that frame, and three more frames let the move
    // finish before the caller looks at the scene.
    void Press(KeyCode key) {
        Input::QueueKey(key, true);
        Frame();
        Input::QueueKey(key, false);
        Frames(3);
    }
    // May return null while there is no ring, so the callers that expect no ring accept null as
    // well as an inactive or empty one.
    static Render::LoadingCycle* Ring() { return Engine::Object::FindObjectOfType<Render::LoadingCycle>(); }
};

TEST_F(AppInputTest, EachClickKeyReleaseMovesOn) {
    const KeyCode keys[] = {KeyCode::Space, KeyCode::Z};
    const char* expected[] = {"s2", "s3"};
    for (int i = 0; i < 2; i++) {
        Press(keys[i]);
        EXPECT_EQ(Current(), expected[i]) << Engine::KeyName(keys[i]);
    }
}

TEST_F(AppInputTest, ControlKeysClickToo) {
    Press(KeyCode::LeftControl);
    EXPECT_EQ(Current(), "s2");
    Press(KeyCode::RightControl);
    EXPECT_EQ(Current(), "s3");
}

TEST_F(AppInputTest, OtherKeysAndAPointerReleaseOutsideTheSceneDoNotClick) {
    Press(KeyCode::A);
    EXPECT_EQ(Current(), "s1");
    // A pointer release is no key click (pointer clicks go through the scene's root button).
    App* app = CurrentApp();
    // App::Update is called directly here instead of running Frame(), so that only the app's own
    // input handling is exercised.
    Input::QueueMouseButton(0, true);
    app->Update();
    Input::QueueMouseButton(0, false);
    Input::BeginFrame();
    Input::BeginFrame();
    app->Update();
    EXPECT_EQ(Current(), "s1");
}

TEST_F(AppInputTest, AnOpenPluginBlocksKeyClicksAndTheLongPress) {
    App* app = CurrentApp();
    auto model = std::make_shared<Render::Plugin>(Render::GameScene{});
    // The plugin goes straight into the app's list, without an open job: being in that list is
    // enough to block the keys.
    app->plugins.push_back(std::make_shared<Render::ZoPlugin>(app->weak_from_this(), model, Render::DispatchPayload{}));
    Press(KeyCode::Space);
    EXPECT_EQ(Current(), "s1");
    Input::QueueKey(KeyCode::Space, true);
    RunFor(2000);
    EXPECT_FALSE(app->sceneCanvas->isQuickAutoplay);
    auto* ring = Ring();
    EXPECT_TRUE(ring == nullptr || ring->CurrentPercentage == 0);
}

TEST_F(AppInputTest, TheRingFillsAfterHalfASecondAndQuickAutoplayFollows) {
    Input::QueueKey(KeyCode::Space, true);
    // RunFor rounds up to whole frames: 400 ms gives 13 frames of 33 ms, or 429 ms held, still
    // under the half second.
    RunFor(400);
    auto* ring = Ring();
    EXPECT_TRUE(ring == nullptr || !ring->GetObject()->ActiveInHierarchy());
    EXPECT_EQ(Current(), "s1");

    // Ten more frames bring the hold to 759 ms, between the half second and 1.5 s, so the ring
    // must be partly filled.
    RunFor(300);  // 0.7 s held
    ring = Ring();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->GetObject()->ActiveInHierarchy());
    EXPECT_GT(ring->CurrentPercentage, 0.0f);
    EXPECT_LT(ring->CurrentPercentage, 1.0f);
    EXPECT_EQ(Current(), "s1");

    // Past 1.5 s quick autoplay moves through the prepared moves while the press is held.
    RunFor(1000);
    // The hold is now 1782 ms. Only leaving s1 is checked, not how far autoplay got.
    EXPECT_NE(Current(), "s1");
    EXPECT_FLOAT_EQ(ring->CurrentPercentage, 1.0f);

    Input::QueueKey(KeyCode::Space, false);
    Frames(2);
    EXPECT_FALSE(ring->GetObject()->ActiveSelf());
    EXPECT_FALSE(CurrentApp()->sceneCanvas->isQuickAutoplay);
}

TEST_F(AppInputTest, PreventQuickPlayKeepsTheRingAwayForThatPress) {
    Input::QueueKey(KeyCode::Z, true);
    Frame();
    // Set after the frame that saw the key go down, so the press is already running. The 2000 ms
    // that follow pass both the ring and the autoplay limits.
    App::preventQuickPlay = true;  // as the game-log element sets it
    RunFor(2000);
    auto* ring = Ring();
    EXPECT_TRUE(ring == nullptr || !ring->GetObject()->ActiveInHierarchy());
    EXPECT_EQ(Current(), "s1");
}

}  // namespace
}  // namespace PlayerTests
