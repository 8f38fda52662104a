// The scene-flow controller on the real frame loop: start-up, dispatch, the guard, and the end.
#include "tests/Render/App/PlayerFixture.h"

#include <algorithm>

#include "Engine/Core/Async.h"

#include "Engine/IO/AssetBundle.h"
#include "Render/Models/I18n.h"
#include "Render/Models/AbstractBaseScene.h"
#include "Render/Scenes/Jobs/IJob.h"
#include "Render/Scenes/Jobs/ZoJobFactory.h"
#include "Render/Scenes/ZoScene/ZoScene.h"

namespace PlayerTests {
namespace {

using Render::App;
using Render::DispatchAction;
using Render::DispatchArgs;
using Render::DispatchPayload;

class AppFlowTest : public PlayerTest {};

// Folders are entered, an empty folder is passed over, an "if" container plays the branch its
// condition picks and goes on after the container when the branch ends.
TEST_F(AppFlowTest, ScenesMoveOnInStoryOrder) {
    Json scenes = Json::array({
        AutoScene("s1", 0),
        Folder("f1", 1),
        AutoScene("s2", 0, "f1"),
        Folder("f1a", 1, "f1"),
        AutoScene("s3", 0, "f1a"),
        Folder("empty", 2),
        {{"uuid", "pick"}, {"name", "pick"}, {"type", "if"}, {"seq", 3},
         {"before_create", Json::array({{{"type", "scene"}, {"for", "if"},
                                         {"ifs", Json::array({{{"to", "branch-b"},
                                                               {"conds", Json::array({{{"a", {{"from", "x"}}},
                                                                                       {"b", {{"from", "x"}}},
                                                                                       {"op", "="}}})}}})},
                                         {"else", {{"to", "branch-a"}}}}})}},
        Folder("branch-a", 0, "pick"),
        AutoScene("a1", 0, "branch-a"),
        Folder("branch-b", 1, "pick"),
        AutoScene("b1", 0, "branch-b"),
        AutoScene("end", 4),
    });
    WriteBundle(Game(scenes));
    TestSupport::ConsoleCapture console;
    Start();
    RunFor(3000);

    EXPECT_EQ(History(), (std::vector<std::string>{"s1", "s2", "s3", "b1", "end"}));
    EXPECT_EQ(App::currentSceneUuid, "end");
    EXPECT_TRUE(console.Contains("GAME OVER"));
    // The end changes nothing and does not keep later messages out.
    ASSERT_NE(CurrentApp(), nullptr);
    EXPECT_FALSE(CurrentApp()->dispatching);
    EXPECT_EQ(CurrentApp()->scenes.size(), 1u);
}

TEST_F(AppFlowTest, InitStoresTheDefaultLanguageAndTheStoreRecord) {
    WriteBundle(Game(Json::array({ClickScene("s1", 0)})));
    Start();
    EXPECT_EQ(Render::Db::GetLanguage().value_or("?"), "en");
    EXPECT_EQ(Render::I18n::locale, "en");
    auto selected = Render::Db::Get("sys.env.selectLanguage.1");
    ASSERT_TRUE(selected.has_value());
    EXPECT_EQ(*selected, "");
    EXPECT_EQ(App::storeId, 7);
    EXPECT_EQ(App::storeGamePackType, "trial");
    EXPECT_EQ(App::config.width, 1920);
    EXPECT_EQ(App::config.height, 1080);
    ASSERT_NE(CurrentApp(), nullptr);
    EXPECT_EQ(CurrentApp()->currentScene.uuid, "s1");
    // The first scene mounted: the host hid its loading canvas.
    Frames(2);
    auto* loading = Engine::Object::Find("Loading");
    EXPECT_EQ(loading, nullptr);
}

TEST_F(AppFlowTest, TheGuardDropsUnforcedMessagesDuringASceneChange) {
    WriteBundle(Game(Json::array({ClickScene("s1", 0), ClickScene("s2", 1), ClickScene("s3", 2)})));
    TestSupport::ConsoleCapture console;
    Start();
    App* app = CurrentApp();
    ASSERT_NE(app, nullptr);
    ASSERT_EQ(app->currentScene.uuid, "s1");

    app->dispatching = true;
    DispatchPayload to;
    to.to = "s3";
    app->Dispatcher(DispatchArgs(DispatchAction::Next, to));
    EXPECT_EQ(app->sceneCanvas->GetId(), "s1");
    EXPECT_TRUE(console.Contains("dispatching...prevent double dispatch"));

    to.force = true;
    app->Dispatcher(DispatchArgs(DispatchAction::Next, to));
    Frames(2);
    EXPECT_EQ(app->currentScene.uuid, "s3");
    EXPECT_FALSE(app->dispatching);

    // An action value outside the three releases the guard.
    app->dispatching = false;
    app->Dispatcher(DispatchArgs(static_cast<DispatchAction>(7)));
    EXPECT_TRUE(console.Contains("scene.dispatcher: Error action with 7"));
    EXPECT_FALSE(app->dispatching);
}

TEST_F(AppFlowTest, AStoryWithoutScenesEndsAtOnceAndKeepsTheGuardOpen) {
    WriteBundle(Game(Json::array()));
    TestSupport::ConsoleCapture console;
    Start();
    ASSERT_NE(CurrentApp(), nullptr);
    EXPECT_TRUE(console.Contains("GAME OVER"));
    EXPECT_FALSE(CurrentApp()->dispatching);
}

TEST_F(AppFlowTest, ConstructionWithoutABundleOrWithABrokenGameJson) {
    TestSupport::ConsoleCapture console;
    App none(Render::Config(1920, 1080, ""), nullptr);
    EXPECT_EQ(none.model, nullptr);
    EXPECT_TRUE(console.Contains("App can't start, because gameData and bundle are null"));

    WriteBundleText("{\"scenes\": [");
    auto bundle = Engine::AssetBundle::LoadFromFile((content_.Path() / "android.ab").string());
    ASSERT_NE(bundle, nullptr);
    EXPECT_ANY_THROW(App(Render::Config(1920, 1080, ""), bundle));

    ZipFixture::WriteZip((content_.Path() / "other.ab").string(), {{"Assets/readme.txt", "no game here"}});
    auto empty = Engine::AssetBundle::LoadFromFile((content_.Path() / "other.ab").string());
    ASSERT_NE(empty, nullptr);
    EXPECT_ANY_THROW(App(Render::Config(1920, 1080, ""), empty));
}

TEST_F(AppFlowTest, GetComponentCachesOnlyWhatItFinds) {
    Json game = Game(Json::array({ClickScene("s1", 0)}));
    game["components"] = Json::array({{{"id", "card"}, {"name", "Card"}}});
    WriteBundle(game);
    Start();
    EXPECT_EQ(App::GetComponent("card").name, "Card");
    EXPECT_EQ(App::_cacheComp.count("card"), 1u);
    for (int i = 0; i < 2; i++) {
        EXPECT_FALSE(App::GetComponent("nope").id.has_value());
        EXPECT_EQ(App::_cacheComp.count("nope"), 0u);
    }
}

// A job that takes 300 ms: a leaving stage that waits.
class SlowJob : public Render::IJob {
public:
    bool IsActive() const override { return true; }
    void SetConfig(const Render::Job&) override {}
    void Execute(Render::ZoScene*) override {}
    Engine::Task<void> ExecuteAsync(Render::ZoScene*) override { co_await Engine::Delay(300); }
};

// While s1 is still leaving, a forced dispatch replaces s2 (not started yet) by s3: s3 enters once,
// and s1's late callback does not start s2 or enter s3 again.
TEST_F(AppFlowTest, AForcedDispatchDuringALeavingStageEntersOnlyTheNewestScene) {
    Render::ZoJobFactory::Register<SlowJob>("slowLeave");
    Json s1 = AutoScene("s1", 0, "", 0);
    s1["mounted"] = Json::array();
    s1["type"] = "default";
    s1["before_destroy"] = Json::array({{{"type", "slowLeave"}}});
    Json s2 = AutoScene("s2", 1);
    Json s3 = AutoScene("s3", 2);
    s2["mounted"] = s3["mounted"] = Json::array();
    WriteBundle(Game(Json::array({s1, s2, s3})));
    Start();
    Frames(2);
    App* app = CurrentApp();
    ASSERT_NE(app, nullptr);

    Engine::Input::QueueKey(Engine::KeyCode::Space, true);
    Frame();
    Engine::Input::QueueKey(Engine::KeyCode::Space, false);
    Frame();
    ASSERT_EQ(app->sceneCanvas->GetId(), "s2");
    ASSERT_TRUE(app->dispatching);  // s1 is still leaving

    DispatchPayload to;
    to.to = "s3";
    to.force = true;
    app->Dispatcher(DispatchArgs(DispatchAction::Next, to));
    RunFor(600);

    EXPECT_EQ(app->currentScene.uuid, "s3");
    EXPECT_EQ(History(), (std::vector<std::string>{"s1", "s3"}));
    EXPECT_EQ(std::count_if(app->scenes.begin(), app->scenes.end(), [](auto& s) { return s->GetId() == "s3"; }), 1);
    EXPECT_EQ(std::count_if(app->scenes.begin(), app->scenes.end(), [](auto& s) { return s->GetId() == "s2"; }), 0);
    EXPECT_FALSE(app->dispatching);
    Render::ZoJobFactory::Unregister("slowLeave");
}

// A scene update that fails reaches the frame's update as an error line, not as an unobserved task.
TEST_F(AppFlowTest, FailedUpdatesAreReportedAndTheOthersRun) {
    WriteBundle(Game(Json::array({ClickScene("s1", 0), ClickScene("s2", 1)})));
    Start();
    App* app = CurrentApp();
    ASSERT_NE(app, nullptr);
    Frames(3);
    // Autoplay without delay makes the next update move on, through a delegate that fails here.
    Render::Db::Set("sys.env.autoplayDelay.1", 0);
    Render::Db::Set("sys.env.autoplay.1", 1);
    app->sceneCanvas->model->Next = [](const DispatchArgs&) { throw std::runtime_error("update failed here"); };

    TestSupport::ConsoleCapture console;
    app->Update();
    int reported = 0;
    for (const auto& line : console.Lines()) {
        EXPECT_EQ(line.find("Unobserved"), std::string::npos) << line;
        if (line.find("update failed here") != std::string::npos) ++reported;
    }
    EXPECT_EQ(reported, 1);
}

// Delegates and hooks handed out before Destroy find the App gone afterwards.
TEST_F(AppFlowTest, NothingMovesAfterDestroy) {
    WriteBundle(Game(Json::array({ClickScene("s1", 0), ClickScene("s2", 1)})));
    Start();
    std::shared_ptr<App> app = Render::RenderScene::app;
    ASSERT_NE(app, nullptr);
    auto model = app->sceneCanvas->model;
    app->Destroy();
    EXPECT_TRUE(app->IsDestroyed());
    EXPECT_EQ(app->model, nullptr);

    model->Next(DispatchArgs(DispatchAction::Next));
    app->Dispatcher(DispatchArgs(DispatchAction::Next));
    app->Update();
    Frames(3);
    EXPECT_EQ(app->currentScene.uuid, "s1");

    // With the App dropped, the model's delegates are harmless too.
    Render::RenderScene::app.reset();
    app.reset();
    model->Next(DispatchArgs(DispatchAction::Next));
    model->Exit();
}

}  // namespace
}  // namespace PlayerTests
