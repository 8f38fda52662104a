// The handlers of the CG, screen and language delegates on the real frame loop.
#include "tests/Render/App/PlayerFixture.h"

#include "Render/Models/AbstractBaseScene.h"
#include "Render/Scenes/ZoScene/ZoScene.h"

namespace PlayerTests {
namespace {

using Render::App;

class AppSysHandlers : public PlayerTest {
protected:
    Render::AbstractBaseScene& Model() { return *CurrentApp()->currentZoScene->model; }
};

TEST_F(AppSysHandlers, ACgKeyInsideTheGalleryReplaysItsScenes) {
    Json game = Game(Json::array({ClickScene("home", 0), Folder("memory", 1), ClickScene("m1", 0, "memory")}));
    game["cg"] = Json::array({{{"uuid", "memory"}, {"name", "memory"}}});
    WriteBundle(game);
    Start();
    RunFor(300);
    ASSERT_EQ(App::currentSceneUuid, "home");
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
    EXPECT_EQ(CurrentApp()->currentCg.uuid, "memory");
}

TEST_F(AppSysHandlers, ScreenTypesChooseFullScreenOrAWindowSize) {
    WriteBundle(Game(Json::array({ClickScene("home", 0)})));
    Start();
    RunFor(100);
    Model().Screen(3, 640, 480);
    EXPECT_EQ(Engine::Screen::Mode(), Engine::FullScreenMode::Windowed);
    EXPECT_EQ(Engine::Screen::Width(), 1920);
    Model().Screen(2, 640, 480);
    EXPECT_EQ(Engine::Screen::Mode(), Engine::FullScreenMode::FullScreenWindow);
    EXPECT_EQ(Engine::Screen::Width(), 1920);
    Model().Screen(1, 1280, 720);
    EXPECT_EQ(Engine::Screen::Mode(), Engine::FullScreenMode::Windowed);
    EXPECT_EQ(Engine::Screen::Width(), 1280);
    EXPECT_EQ(Engine::Screen::Height(), 720);
}

TEST_F(AppSysHandlers, OnlyALanguageChangeIsStored) {
    WriteBundle(Game(Json::array({ClickScene("home", 0)})));
    Start();
    RunFor(100);
    Model().Language("switch", "ja");
    EXPECT_EQ(Render::Db::GetLanguage(), "en");
    Model().Language("change", "ja");
    EXPECT_EQ(Render::Db::GetLanguage(), "ja");
    EXPECT_EQ(Render::Db::Get("sys.env.selectLanguage.1"), Json("ja"));
}

}  // namespace
}  // namespace PlayerTests
