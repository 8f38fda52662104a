// The handlers of the CG, screen and language delegates on the real frame loop.
#include "tests/Render/App/PlayerFixture.h"

#include "Render/Models/AbstractBaseScene.h"
#include "Render/Scenes/ZoScene/ZoScene.h"

namespace PlayerTests {
namespace {

using Render::App;

// Calls the commands on the current scene's model and checks what the app's handlers did with
// them.
class AppSysHandlers : public PlayerTest {
protected:
    // Looked up anew on each call, because a move replaces the current scene. It needs a running
    // app with a mounted scene.
    Render::AbstractBaseScene& Model() { return *CurrentApp()->currentZoScene->model; }
};

TEST_F(AppSysHandlers, ACgKeyInsideTheGalleryReplaysItsScenes) {
    // The gallery entry names the folder "memory", and the scene to replay is its child m1.
    Json game = Game(Json::array({ClickScene("home", 0), Folder("memory", 1), ClickScene("m1", 0, "memory")}));
    game["cg"] = Json::array({{{"uuid", "memory"}, {"name", "memory"}}});
    WriteBundle(game);
    Start();
    RunFor(300);
    ASSERT_EQ(App::currentSceneUuid, "home");
    // Keys count from 1 and the gallery has one entry, so "0" and "-1" lie below the range, "2"
    // lies above it and "abc" is no number.
    for (const char* key : {"0", "-1", "abc", "2"}) {
        Model().Cg(key);
        RunFor(200);
        EXPECT_EQ(App::currentSceneUuid, "home") << key;
        EXPECT_FALSE(CurrentApp()->isCgPlaying) << key;
    }
    // While a move is under way the replay would be refused: nothing changes.
    CurrentApp()->dispatching = true;
    Model().Cg("1");
    EXPECT_FALSE(CurrentApp()->isCgPlaying);
    CurrentApp()->dispatching = false;

    Model().Cg("1");
    RunFor(300);
    EXPECT_EQ(App::currentSceneUuid, "m1");
    EXPECT_TRUE(CurrentApp()->isCgPlaying);
    // The current CG is the folder, while the current scene is the child inside it.
    EXPECT_EQ(CurrentApp()->currentCg.uuid, "memory");
}

TEST_F(AppSysHandlers, OnlyScreenType2ChangesTheWindow) {
    WriteBundle(Game(Json::array({ClickScene("home", 0)})));
    Start();
    RunFor(100);
    struct Case {
        int type, width, height;
        Engine::FullScreenMode mode;
        const char* why;
    };
    // The cases build on each other: the fourth switches to full screen, and the fifth shows that
    // type 1 leaves that mode alone. The size stays at the fixture's 1920 by 1080 throughout,
    // whatever the command passes.
    const Case cases[] = {
        {1, 1280, 720, Engine::FullScreenMode::Windowed, "type 1 does not take the game data's size"},
        {3, 640, 480, Engine::FullScreenMode::Windowed, "an unknown type"},
        {0, 0, 0, Engine::FullScreenMode::Windowed, "no type"},
        {2, 640, 480, Engine::FullScreenMode::FullScreenWindow, "full screen at the current size"},
        {1, 800, 600, Engine::FullScreenMode::FullScreenWindow, "type 1 does not leave full screen either"},
    };
    for (const auto& c : cases) {
        Model().Screen(c.type, c.width, c.height);
        EXPECT_EQ(Engine::Screen::Mode(), c.mode) << c.why;
        EXPECT_EQ(Engine::Screen::Width(), 1920) << c.why;
        EXPECT_EQ(Engine::Screen::Height(), 1080) << c.why;
    }
}

TEST_F(AppSysHandlers, OnlyALanguageChangeIsStored) {
    WriteBundle(Game(Json::array({ClickScene("home", 0)})));
    Start();
    RunFor(100);
    // "switch" carries a valid language too, so only the action can be the reason it is ignored.
    Model().Language("switch", "ja");
    EXPECT_EQ(Render::Db::GetLanguage(), "en");
    Model().Language("change", "ja");
    EXPECT_EQ(Render::Db::GetLanguage(), "ja");
    EXPECT_EQ(Render::Db::Get("sys.env.selectLanguage.1"), Json("ja"));
}

}  // namespace
}  // namespace PlayerTests
