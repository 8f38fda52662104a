// The save command's second half belongs to the story: it writes the slot when the scene or plugin
// that ran the command has left within the half second, and at once when the story ends first.
#include "tests/Render/App/PlayerFixture.h"

#include "Engine/Scene/Object.h"
#include "Render/Database/Sys/Save.h"
#include "Render/Scenes/Jobs/ZoJobFactory.h"
#include "Render/Scenes/ZoPlugin.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/Structs/RecordTypes.h"

namespace PlayerTests {
namespace {

using Render::App;

Json Stay(const std::string& id) { return {{"id", id}, {"name", id}, {"type", "stay"}}; }

class AppSave : public PlayerTest {
protected:
    void StartStory() {
        Json game = Game(Json::array({ClickScene("home", 0), ClickScene("next", 1)}));
        game["plugins"] = Json::array({Stay("menu"), Stay("hud"), Stay("language"), Stay("advertisement")});
        WriteBundle(game);
        Start();
        Frames(3);
        ASSERT_NE(CurrentApp(), nullptr);
        Raise("language", "close");
        Frames(5);
    }
    void Raise(const std::string& id, const std::string& action) {
        Render::Job job;
        job.action = action;
        CurrentApp()->sceneCanvas->model->RunPluginJob(id, job, nullptr);
    }
    // Runs a job list on `scene` as a bound click does.
    static void RunList(Render::ZoScene* scene, const std::string& jobs) {
        Render::ZoJobFactory::RunJobsAsync(scene, Render::FromJson<Render::List<Render::Job>>(Json::parse(jobs)),
                                           "element", Render::AppPack())
            .Detach();
    }
    static bool HudShown() {
        auto hud = CurrentApp()->FindPluginByUuid("hud");
        return hud && hud->rootGameObject.Get() && hud->rootGameObject.Get()->ActiveSelf();
    }
    static std::string Save(const std::string& key) {
        return R"({"type": "sys", "command": "save", "args": {"key": ")" + key + R"("}})";
    }
};

TEST_F(AppSave, TheSlotIsWrittenWhenItsSceneOrPluginLeavesFirst) {
    StartStory();
    Raise("hud", "open");
    Raise("menu", "open");
    Frames(5);
    ASSERT_TRUE(CurrentApp()->FindPluginByUuid("menu"));
    ASSERT_TRUE(HudShown());

    // [save, close the menu]: the menu is gone long before the half second ends.
    RunList(CurrentApp()->FindPluginByUuid("menu").get(),
            "[" + Save("1") + R"(, {"type": "plugin", "to": "menu", "action": "close"}])");
    EXPECT_FALSE(HudShown()) << "hidden for the capture";
    RunFor(200);
    EXPECT_FALSE(CurrentApp()->FindPluginByUuid("menu"));
    EXPECT_FALSE(Render::Db::HasSaveKey("1"));
    RunFor(400);
    EXPECT_TRUE(Render::Db::HasSaveKey("1"));
    EXPECT_TRUE(HudShown()) << "the hidden plugins come back";

    // [save, move on]: the scene that ran it has left and been recycled.
    std::weak_ptr<Render::ZoScene> home = CurrentApp()->currentZoScene;
    RunList(home.lock().get(), "[" + Save("2") + R"(, {"type": "scene", "for": "to", "to": "next", "event": "auto"}])");
    RunFor(600);
    EXPECT_EQ(App::currentSceneUuid, "next");
    EXPECT_TRUE(home.expired());
    EXPECT_TRUE(Render::Db::HasSaveKey("2"));
    EXPECT_TRUE(HudShown());

    // The story ends within the half second: the slot is written before it goes.
    RunList(CurrentApp()->currentZoScene.get(), "[" + Save("3") + "]");
    Frame();
    CurrentApp()->Destroy();
    const std::string file = TestSupport::ReadFile(SysFile());
    EXPECT_NE(file.find("\"key\": \"3\""), std::string::npos) << file;
    RunFor(600);  // the timer of the flushed save finds nothing left to do
}

}  // namespace
}  // namespace PlayerTests
