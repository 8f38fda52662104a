// The player's host scene: hand-over, start, saving, the end of a story and the version overlay.
#include "tests/Render/App/PlayerFixture.h"

#include "Engine/Core/Console.h"
#include "Engine/IO/AssetBundle.h"
#include "Engine/IO/Preferences.h"
#include "Engine/Runtime/AppEvents.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/Canvas.h"
#include "Host/EmptyScene.h"
#include "Host/UnusedAssets.h"
#include "Render/Models/AbstractBaseScene.h"
#include "Render/Scenes/ZoScene/ZoScene.h"

namespace PlayerTests {
namespace {

using Engine::Input;
using Engine::KeyCode;
using Render::RenderScene;

class RenderSceneTest : public PlayerTest {
protected:
    // Searched for on each call, since a change of scene can remove the host; the result is null
    // when there is none.
    static RenderScene* Host() { return Engine::Object::FindObjectOfType<RenderScene>(); }
    static bool LoadingShown() {
        auto* host = Host();
        // A missing host or loading object counts as not shown, so a test expecting the loading
        // screen fails instead of crashing.
        return host && host->loading.Get() && host->loading->GetObject()->ActiveInHierarchy();
    }
    // A bundle here is a zip with one entry, the game data, under the path the start reads it
    // from. It lies in the fixture's content directory.
    std::shared_ptr<Engine::AssetBundle> OpenBundle(const std::string& name, const Json& game) {
        const std::string path = (content_.Path() / name).string();
        ZipFixture::WriteZip(path, {{"Assets/AssetBundleResources/game.json", game.dump()}});
        return Engine::AssetBundle::LoadFromFile(path);
    }
    static Json OneScene() { return Game(Json::array({ClickScene("s1", 0)})); }
    // Press and release get a frame each, so the host sees both changes of the button.
    void Tap(float x, float y) {  // bottom-left origin
        Input::QueueMouseMove({x, y});
        Input::QueueMouseButton(0, true);
        Frame();
        Input::QueueMouseButton(0, false);
        Frame();
    }
};

TEST_F(RenderSceneTest, HandOverKeepsTheLatestBundleAndIsIgnoredWhilePlaying) {
    auto first = OpenBundle("a.ab", OneScene());
    auto second = OpenBundle("b.ab", OneScene());
    RenderScene::Init({{"width", 1920}}, {{"doc", 1}}, first, true);
    // A newer bundle makes the host unload the one it held, so a repeated hand-over has to be
    // recognised, or it would unload the bundle about to be played.
    RenderScene::Init({{"width", 1920}}, {{"doc", 1}}, first, true);  // the same bundle again
    EXPECT_TRUE(first->IsLoaded());
    RenderScene::Init({{"width", 1280}}, {{"doc", 2}}, second, true);
    // Unloaded although the test still holds a pointer to it: replacing a bundle closes it without
    // waiting for the last owner.
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_EQ(RenderScene::bundle, second);
    EXPECT_EQ((*RenderScene::options)["width"], 1280);
    EXPECT_EQ((*RenderScene::gameData)["doc"], 2);
    EXPECT_TRUE(RenderScene::isPlatform);

    Start();
    ASSERT_TRUE(RenderScene::playing);
    auto third = OpenBundle("c.ab", OneScene());
    // While a story plays the whole hand-over is dropped, not just the bundle: isPlatform stays
    // true though false is passed here.
    RenderScene::Init({}, {}, third, false);
    EXPECT_EQ(RenderScene::bundle, second);
    EXPECT_TRUE(second->IsLoaded());
    EXPECT_TRUE(RenderScene::isPlatform);
}

TEST_F(RenderSceneTest, AStandAloneStartWithoutABundleKeepsTheLoadingScreen) {
    TestSupport::ConsoleCapture console;
    Start();
    Frames(3);
    EXPECT_TRUE(console.Contains("bundle and gameData are null"));
    EXPECT_FALSE(RenderScene::playing);
    EXPECT_EQ(RenderScene::app, nullptr);
    EXPECT_TRUE(LoadingShown());
    // Without a hand-over the start turns to this local path, and no bundle was found there.
    EXPECT_EQ(RenderScene::assetBundleLocalPath, (content_.Path() / "android.ab").string());
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 30);
}

TEST_F(RenderSceneTest, ABrokenGameJsonEndsTheStartCleanly) {
    // The text breaks off after the first key, so parsing itself fails.
    WriteBundleText("{\"app\": ");
    TestSupport::ConsoleCapture console;
    Start();
    Frames(3);
    EXPECT_FALSE(RenderScene::playing);
    EXPECT_TRUE(console.Contains("The story could not start"));
    EXPECT_TRUE(LoadingShown());  // stand-alone: the loading canvas stays
}

TEST_F(RenderSceneTest, GameDataOverSixtyFourMegabytesIsRefusedUnread) {
    // Spaces around a valid document: read whole it would start.
    std::string text = OneScene().dump();
    // 64 * 1048576 + 1 = 67108865 bytes, one more than the limit. JSON allows spaces after a
    // document, so the size is the one reason to refuse it.
    text.resize((std::size_t(64) << 20) + 1, ' ');
    WriteBundleText(text);
    TestSupport::ConsoleCapture console;
    Start();
    Frames(2);
    EXPECT_FALSE(RenderScene::playing);
    EXPECT_TRUE(console.Contains("The story could not start: Assets/AssetBundleResources/game.json holds 67108865 "
                                 "bytes, more than the 64 MB game data may have"));
}

TEST_F(RenderSceneTest, ABrokenLaunchedStoryReturnsToTheStoreFront) {
    // An empty array is valid JSON, so the start gets past parsing and fails on the content.
    auto broken = OpenBundle("broken.ab", Json::array());
    RenderScene::Init({}, {}, broken, true);
    Start();
    Frames(2);
    EXPECT_FALSE(RenderScene::playing);
    // A launched story gives its bundle up and changes to another scene, where a stand-alone one
    // stays on its loading canvas.
    EXPECT_EQ(RenderScene::bundle, nullptr);
    ASSERT_NE(Engine::SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->Name(), "Mobile");
}

TEST_F(RenderSceneTest, PauseResumeAndQuitEachWriteTheSystemDatabase) {
    WriteBundle(OneScene());
    Start();
    ASSERT_TRUE(RenderScene::playing);
    TestSupport::ConsoleCapture console;
    for (int step = 0; step < 3; step++) {
        // Removed before each event, so a file found afterwards must have been written by that
        // event and not by the start or the step before.
        std::filesystem::remove(SysFile());
        if (step == 0) Engine::AppEvents::Pause(true);
        if (step == 1) Engine::AppEvents::Pause(false);
        if (step == 2) Engine::AppEvents::Quit();
        EXPECT_TRUE(std::filesystem::exists(SysFile())) << "step " << step;
    }
    EXPECT_TRUE(console.Contains("Application ending after "));
}

TEST_F(RenderSceneTest, LowMemoryReleasesUnusedAssetsOnce) {
    Start();
    // Compared as a difference, since the counter is static and the start may already have
    // released assets.
    const int before = Render::UnusedAssets::ReleaseCount();
    Engine::AppEvents::LowMemory();
    EXPECT_EQ(Render::UnusedAssets::ReleaseCount(), before + 1);
}

TEST_F(RenderSceneTest, TheEndOfAStandAloneStoryQuits) {
    WriteBundle(OneScene());
    Start();
    ASSERT_NE(RenderScene::app, nullptr);
    // The start may have written the file already; with it gone, the check below proves that the
    // exit saves.
    std::filesystem::remove(SysFile());
    RenderScene::app->sceneCanvas->model->Exit();
    EXPECT_FALSE(RenderScene::playing);
    EXPECT_TRUE(std::filesystem::exists(SysFile()));
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    EXPECT_NE(RenderScene::bundle, nullptr);  // nothing is unloaded
}

TEST_F(RenderSceneTest, TheEndOfALaunchedStoryGoesBackToTheStoreFront) {
    auto bundle = OpenBundle("game.ab", OneScene());
    RenderScene::Init({}, {}, bundle, true);
    Start();
    ASSERT_NE(RenderScene::app, nullptr);
    // Full screen is set first so that the windowed mode expected below shows a real change.
    Engine::Screen::SetResolution(1920, 1080, Engine::FullScreenMode::FullScreenWindow);

    RenderScene::app->sceneCanvas->model->Exit();
    // The teardown waits for the end of the frame: the exit command's own stack still uses the story.
    EXPECT_NE(RenderScene::app, nullptr);
    // This frame carries out the teardown that Exit asked for: the story is dropped, the window
    // mode restored and the scene changed.
    Frame();
    EXPECT_EQ(RenderScene::app, nullptr);
    EXPECT_EQ(RenderScene::bundle, nullptr);
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    EXPECT_EQ(Engine::Preferences::GetInt("Platform.restore-view"), 1);
    EXPECT_EQ(Engine::Screen::Mode(), Engine::FullScreenMode::Windowed);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->Name(), "Mobile");
    // The host has let go of its pointer by now, but the bundle itself stays loaded for up to two
    // more frames.
    EXPECT_TRUE(bundle->IsLoaded());  // its objects go once the player's objects are gone
    Frames(2);
    EXPECT_FALSE(bundle->IsLoaded());
}

TEST_F(RenderSceneTest, LoadingProgressText) {
    struct Case {
        float progress;
        // Percentages have at most two decimals and no trailing zeros: 0.12345 is 12.345 and
        // rounds to 12.35, while 0.999 gives 99.9 and not 99.90.
        const char* text;
    } cases[] = {{0.12345f, "12.35%"}, {1, "100%"}, {0, "0%"}, {0.5f, "50%"}, {0.999f, "99.9%"}};
    for (const auto& c : cases) EXPECT_EQ(RenderScene::ProgressText(c.progress), c.text) << c.progress;
}

TEST_F(RenderSceneTest, TheOverlayTextShowsTheSettingsAndTheGame) {
    WriteBundle(OneScene());
    Start();
    auto* host = Host();
    ASSERT_NE(host, nullptr);
    // A setting without a value keeps its label with nothing after it, as with the platform and
    // the build time, so the layout does not depend on which settings exist.
    EXPECT_EQ(host->DebugText(),
              "SYSTEM INFO\n\nCoreVersion: 1.2.3 (Platform: )\nCoreUpdateTime: \nBuildTime: \n"
              "AppUpdateTime: 2026-01-02\nAppName: Test story\n");
}

class OverlayTest : public RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        Start();  // nothing to play: the overlay works anyway
        ASSERT_NE(Host(), nullptr);
        // Away from the corner: there every press, keys too, counts towards the gesture.
        Input::QueueMouseMove({960, 540});
        Frame();
    }
    void Wait(double ms) { RunFor(ms); }
    // Each key goes down in one frame and up in the next, so the keys arrive singly and in the
    // order given.
    void Type(std::initializer_list<KeyCode> keys) {
        for (auto k : keys) {
            Input::QueueKey(k, true);
            Frame();
            Input::QueueKey(k, false);
            Frame();
        }
    }
};

TEST_F(OverlayTest, FourCornerTapsAndAFifthPressOpenIt) {
    for (int i = 0; i < 4; i++) {
        Tap(40, 60);
        Wait(330);  // about 0.4 s between taps with the tap's own frames
    }
    EXPECT_FALSE(Host()->debugMode);
    // The corner taps only prepare the gesture. The press that opens the overlay may land
    // elsewhere, here far from the taps at (40, 60).
    Tap(900, 500);
    EXPECT_TRUE(Host()->debugMode);
    Wait(200);
    Tap(900, 500);  // a later press closes it
    EXPECT_FALSE(Host()->debugMode);
}

TEST_F(OverlayTest, AGapOfMoreThanHalfASecondStartsTheCountAgain) {
    for (int i = 0; i < 3; i++) {
        Tap(40, 60);
        Wait(330);
    }
    Wait(300);  // this gap is over 0.6 s
    // Without the long gap this would be the fourth tap and the press at (900, 500) would open the
    // overlay. The gap of 330 + 300 = 630 ms makes it the first of a new run, and the press after
    // it comes too early.
    Tap(40, 60);
    Wait(200);
    Tap(900, 500);
    EXPECT_FALSE(Host()->debugMode);
}

TEST_F(OverlayTest, TypingTheWordOpensItAndAnotherKeyBreaksIt) {
    // The X discards the D and E before it, so the B, U and G that follow do not complete the
    // word.
    Type({KeyCode::D, KeyCode::E, KeyCode::X, KeyCode::B, KeyCode::U, KeyCode::G});
    EXPECT_FALSE(Host()->debugMode);
    Type({KeyCode::D, KeyCode::E, KeyCode::B, KeyCode::U});
    EXPECT_FALSE(Host()->debugMode);
    // The word may be spread over several calls; what counts is that no other key comes between
    // its letters.
    Type({KeyCode::G});
    EXPECT_TRUE(Host()->debugMode);
    Type({KeyCode::Space});
    EXPECT_FALSE(Host()->debugMode);
    // The key that closes the overlay is not kept as typed text, so the next attempt starts from
    // nothing.
    EXPECT_EQ(Host()->keydownStr, "");
}

TEST_F(RenderSceneTest, EmptySceneReleasesAssetsEveryThreeSecondsNotEveryFrame) {
    // The host is not started here; the component on this object does the counting by itself.
    Engine::Object* o = Engine::Object::Create("Empty");
    o->AddComponent<Render::EmptyScene>();
    const int before = Render::UnusedAssets::ReleaseCount();
    RunFor(2900);
    EXPECT_EQ(Render::UnusedAssets::ReleaseCount(), before);
    // 2900 + 300 = 3200 ms, so the 3 s mark is passed once.
    RunFor(300);
    EXPECT_EQ(Render::UnusedAssets::ReleaseCount(), before + 1);
    // 5900 ms in total, just short of the second interval; the 500 ms after it lead past 6 s and
    // bring the second release.
    RunFor(2700);
    EXPECT_EQ(Render::UnusedAssets::ReleaseCount(), before + 1);
    RunFor(500);
    EXPECT_EQ(Render::UnusedAssets::ReleaseCount(), before + 2);
}

}  // namespace
}  // namespace PlayerTests
