// Plugins opened and closed through the scene models, their canvas order, the menu move, Escape, and
// the sign-in and advertisement check with the store configuration.
#include "tests/Render/App/PlayerFixture.h"

#include <chrono>
#include <climits>
#include <thread>

#include "Engine/IO/Credentials.h"
#include "Engine/UI/Label.h"
#include "Engine/Scene/Object.h"
#include "Render/Components/GameObjects/ZoGameObject.h"
#include "Render/Scenes/ZoPlugin.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/View/Popup/PopupSigninSignup.h"
#include "Render/View/ViewObjects/ZoSceneViewObject.h"
#include "tests/Render/Scenes/SceneFixture.h"
#include "tests/support/PlatformDouble.h"

namespace PlayerTests {
namespace {

using Render::App;

// Its exit writes "<id>:leaves" to the shared job log, so a test can count how often a plugin
// really left.
Json Plugin(const std::string& id) {
    return {{"id", id}, {"name", id}, {"type", "stay"},
            {"before_destroy", Json::array({{{"type", "record"}, {"_cid", id + ":leaves"}}})}};
}

// The menu takes its time to leave: its before_destroy waits for WaitJob::Release().
Json SlowMenu() {
    Json menu = Plugin("menu");
    // The wait stands before the record, so the menu stays in the app's plugin list, closing but
    // not gone, until the test releases it.
    menu["before_destroy"] = Json::array({{{"type", "wait"}, {"_cid", "menu"}}, {{"type", "record"}, {"_cid", "menu:leaves"}}});
    return menu;
}

// The three scenes differ in what the sign-in check looks at: "home" is the first scene, "plain"
// is neither home nor of layout "main", and "main" has that layout. The element scene_el_menu on
// "home" is the one an option plugin borrows.
Json Story() {
    Json home = ClickScene("home", 0);
    home["elements"] = Json::array({{{"_cid", "scene_el_menu"}, {"type", "img"}}});
    Json plain = ClickScene("plain", 1);
    Json main = ClickScene("main", 2);
    main["layout"] = "main";
    Json game = Game(Json::array({home, plain, main}));
    game["plugins"] = Json::array({SlowMenu(), Plugin("hud"), Plugin("option_panel"), Plugin("language"),
                                   Plugin("advertisement"), Plugin("message")});
    return game;
}

// Drives plugins through the current scene's model, as jobs in the game data would, and reads the
// results from the app's plugin list, the canvas orders and the job log. The log and the wait
// state are static and shared between tests, so they are reset around each one.
class AppPluginTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The game data writes these types in lower case, while they are registered with a
        // capital. The base SetUp has to come first, because it resets the engine before anything
        // is registered.
        Render::ZoJobFactory::Register<SceneTests::RecordJob>("Record");
        Render::ZoJobFactory::Register<SceneTests::WaitJob>("Wait");
        SceneTests::WaitJob::Reset();
        SceneTests::JobLog().clear();
    }
    void TearDown() override {
        // The factory is shared by the whole test program, so the two test jobs are taken out
        // again before the base class tears the engine down.
        Render::ZoJobFactory::Unregister("Record");
        Render::ZoJobFactory::Unregister("Wait");
        SceneTests::JobLog().clear();
        PlayerTest::TearDown();
    }
    void StartStory(const Json& settings = {}) {
        // A default argument is a null Json and keeps the settings of the base fixture. Anything
        // else replaces the whole file, and must do so before Start() loads the host scene.
        if (!settings.is_null()) TestSupport::WriteFile(content_.Path() / "settings.json", settings.dump());
        WriteBundle(Story());
        Start();
        Frames(3);
        ASSERT_NE(CurrentApp(), nullptr);
        // No language is selected yet: the home scene asked for the "language" plugin.
        ASSERT_TRUE(CurrentApp()->FindPluginByUuid("language"));
        // Closing the language plugin gives the tests an empty plugin list, so canvas orders and
        // ids can be compared exactly. Ten frames leave time for its exit jobs.
        Raise("language", "close");
        Frames(10);
        ASSERT_TRUE(CurrentApp()->plugins.empty());
    }
    // Runs no frame itself. An opened plugin is in the list on return, while a closed one needs
    // frames to leave.
    void Raise(const std::string& id, const std::string& action, int sortOrder = 0) {
        Render::Job job;
        job.action = action;
        job._sortOrder = sortOrder;
        CurrentApp()->sceneCanvas->model->RunPluginJob(id, job, nullptr);
    }
    // Ids come in the order of opening, and a plugin that is closing still counts until it has
    // left.
    std::vector<std::string> Open() const {
        std::vector<std::string> ids;
        for (auto& p : CurrentApp()->plugins) ids.push_back(p->GetId());
        return ids;
    }
    static int Order(const std::string& id) {
        auto p = CurrentApp()->FindPluginByUuid(id);
        // Gives -1 both for a plugin that is not open and for one without a view object, so
        // neither can pass for a real canvas order.
        return p && p->_sceneViewObj ? p->_sceneViewObj->GetCanvas()->SortingOrder() : -1;
    }
    static int Count(const std::string& entry) {
        return static_cast<int>(std::count(SceneTests::JobLog().begin(), SceneTests::JobLog().end(), entry));
    }
};

TEST_F(AppPluginTest, PluginsOpenCloseOnceAndStackInCanvasOrder) {
    StartStory();
    App* app = CurrentApp();
    Raise("menu", "open");
    Raise("hud", "open");
    Raise("menu", "open");  // already open
    Raise("hud", "toggle");  // not an action
    {
        TestSupport::ConsoleCapture console;
        Raise("nope", "open");
        EXPECT_TRUE(console.Contains("RunPluginJob not found plugin: nope"));
    }
    EXPECT_EQ(Open(), (std::vector<std::string>{"menu", "hud"}));
    // With nothing open the base is 10, and each plugin goes one above the highest: menu gets 11
    // and hud 12. The second open of menu changed neither.
    EXPECT_EQ(Order("menu"), 11);
    EXPECT_EQ(Order("hud"), 12);

    struct Case {
        int jobOrder;
        int expected;
        const char* why;
    };
    // The job's order is added to the highest open one, here 12: 12 + 0 = 12 and 12 - 5 = 7. The
    // sums with 32767 and INT_MAX are both held at 32767, and the last one would not even fit in
    // an int.
    const Case cases[] = {{0, 12, "the highest open plugin"},
                          {32767, 32767, "capped"},
                          {INT_MAX, 32767, "no overflow"},
                          {-5, 7, "a negative order lowers it"}};
    for (const auto& c : cases) EXPECT_EQ(app->GetPluginSortOrderMax(c.jobOrder), c.expected) << c.why;
    // hud now counts as 10 instead of 30001, which leaves the menu's 11 as the highest.
    app->FindPluginByUuid("hud")->_sceneViewObj->SetSortingOrder(30001);
    EXPECT_EQ(app->GetPluginSortOrderMax(0), 11) << "30001 and above count as 10";

    // Escape pressed twice while the menu is leaving: it leaves once, after its exit transition.
    Frames(3);
    // The first Escape starts the menu's exit, which stops at its wait job. The second finds the
    // menu still in the list and must not start the exit again, hence the single "menu:start"
    // below.
    app->OnKeypressEscape();
    Frames(2);
    app->OnKeypressEscape();
    Raise("menu", "open");  // a closing plugin takes no open either
    Frames(2);
    EXPECT_EQ(Open(), (std::vector<std::string>{"menu", "hud"})) << "still there until it has left";
    EXPECT_EQ(Count("menu:start"), 1);
    SceneTests::WaitJob::Release();
    Frames(10);
    EXPECT_EQ(Open(), (std::vector<std::string>{"hud"}));
    EXPECT_EQ(Count("menu:leaves"), 1);
    Raise("menu", "close");  // not open: nothing
    // The menu has left, so the same key now opens it, and it is listed after hud.
    app->OnKeypressEscape();
    Frames(3);
    EXPECT_EQ(Open(), (std::vector<std::string>{"hud", "menu"})) << "Escape opens the menu again";
}

TEST_F(AppPluginTest, AnOptionPluginHoldsTheMenuElementWhileOpen) {
    StartStory();
    App* app = CurrentApp();
    auto menu = app->sceneCanvas->Elements->GetElement("scene_el_menu");
    ASSERT_TRUE(menu);
    // The parent is remembered before any plugin opens, because the element must return to exactly
    // this object.
    Engine::Object* home = menu->GetGameObject()->Parent();

    // hud is the counter-check: opening a plugin alone must not move the element.
    Raise("hud", "open");
    Frames(5);
    EXPECT_EQ(menu->GetGameObject()->Parent(), home) << "no \"option\" in the id";
    Raise("option_panel", "open");
    Frames(5);
    auto option = app->FindPluginByUuid("option_panel");
    ASSERT_TRUE(option);
    // The element itself is moved under the plugin's object, not copied, so it has to be handed
    // back before the plugin is gone.
    EXPECT_EQ(menu->GetGameObject()->Parent(), option->subGameObject.Get());

    Raise("option_panel", "close");
    Frames(10);
    EXPECT_FALSE(app->FindPluginByUuid("option_panel"));
    EXPECT_EQ(menu->GetGameObject()->Parent(), home) << "back with its scene";
    EXPECT_TRUE(menu->GetGameObject()->ActiveInHierarchy());
}

TEST_F(AppPluginTest, SignInCheckFollowsConfigurationUserLanguageAndScene) {
    StartStory();
    App* app = CurrentApp();
    // The platform name picks the entry inside "sign" and "advertisement", so it must match the
    // "android" keys below.
    App::platform = "android";
    auto* popup = Render::PopupSigninSignup::Singleton();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isActive) << "hidden when the story starts";
    EXPECT_FALSE(popup->GetObject()->ActiveSelf());

    // The entry is filled by hand under 7, the store id that Game() writes. Sign-in covers en and
    // ja-JP but the advertisement only ja-JP, so the two decisions can be told apart by language.
    app->storeConfig[7] = Render::StoreRender::Read(Json::parse(R"({
        "sign": {"android": {"platform": "android", "supportLanguages": ["en", "ja-JP"]}},
        "advertisement": {"android": {"platform": "android", "supportLanguages": ["ja-JP"]}}})"));
    Render::Db::SetLanguage("en", "en");
    app->CheckIfPopupSignAd();
    EXPECT_TRUE(popup->isActive);
    EXPECT_TRUE(popup->GetObject()->ActiveInHierarchy()) << popup->GetObject()->Parent()->ActiveSelf();
    EXPECT_EQ(popup->title->text, "Korvanta");
    EXPECT_TRUE(Open().empty()) << "no advertisement in en";

    // While shown: a Space release is no click and a hold fills no ring.
    const std::string before = app->currentScene.uuid.value_or("");
    // Thirty frames are 990 ms, well past the half second at which a hold would otherwise start
    // the ring.
    Engine::Input::QueueKey(Engine::KeyCode::Space, true);
    Frames(30);
    Engine::Input::QueueKey(Engine::KeyCode::Space, false);
    Frames(3);
    EXPECT_EQ(app->currentScene.uuid.value_or(""), before);
    EXPECT_EQ(app->_longPressProgress, 0);

    // The language changes while the popup is shown: the check must renew its texts, and it opens
    // the advertisement at once, without a frame in between.
    Render::Db::SetLanguage("ja-JP", "ja-JP");
    app->CheckIfPopupSignAd();
    EXPECT_TRUE(popup->isActive);
    EXPECT_EQ(popup->signinButtonText->text, "ログイン");
    EXPECT_EQ(Open(), (std::vector<std::string>{"advertisement"}));

    // A stored "user" entry alone counts as signed in. It is deleted again below so that the
    // offline case is not hidden by it.
    ASSERT_TRUE(Engine::Credentials::Set("user", R"({"uuid":"u-1"})"));
    app->CheckIfPopupSignAd();
    EXPECT_FALSE(popup->isActive) << "signed in";

    ASSERT_TRUE(Engine::Credentials::Delete("user"));
    Engine::Application::SetInternetReachable(false);
    app->CheckIfPopupSignAd();
    EXPECT_FALSE(popup->isActive) << "offline";
    Engine::Application::SetInternetReachable(true);

    // An empty second argument leaves no language selected, so the check asks for one and shows
    // neither the popup nor the advertisement.
    Render::Db::SetLanguage("en", "");
    Frames(10);
    app->CheckIfPopupSignAd();
    Frames(3);
    EXPECT_FALSE(popup->isActive);
    EXPECT_EQ(Open(), (std::vector<std::string>{"language"})) << "advertisement closed, language asked for";

    // A scene that is neither home nor "main": the check only closes the advertisement.
    Render::Db::SetLanguage("ja-JP", "ja-JP");
    app->sceneCanvas->OnClick(std::nullopt);
    Frames(10);
    ASSERT_EQ(app->currentScene.uuid, "plain");
    // Both the advertisement and the popup are put up by hand, since the check would not show them
    // in this scene. That way it is visible which of the two it touches.
    Raise("advertisement", "open");
    Frames(3);
    popup->Display(true, "ja");
    app->CheckIfPopupSignAd();
    Frames(10);
    EXPECT_TRUE(app->FindPluginByUuid("language"));
    EXPECT_FALSE(app->FindPluginByUuid("advertisement"));
    EXPECT_TRUE(popup->isActive) << "left as it was";
}

TEST_F(AppPluginTest, StoreConfigurationFromThePlatformBringsTheAdvertisement) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    const Json config = Json::parse(R"({
        "sign": {"android": {"platform": "android", "supportLanguages": ["fr"]}},
        "advertisement": {"android": {"platform": "android", "supportLanguages": ["en"],
                                      "scene": {"id": "ad-17", "name": "Ad", "type": "stay",
                                                "before_destroy": [{"type": "record", "_cid": "ad:leaves"}]}}}})");
    // The reply is held back for 300 ms, which gives the test time to select a language before the
    // configuration arrives.
    TestSupport::PlatformDouble platform(Json{{"operations", {{"getStoreConfig", {{"delayMs", 300}, {"data", config}}}}}});
    ASSERT_TRUE(platform.Started());
    const Json settings = {{"RenderScene", {{"platform", "android"}}},
                           {"Apis", {{"defaultGraphqlUrl", platform.Url()}, {"urls", {platform.Url()}}, {"retryBound", 0}}}};
    TestSupport::WriteFile(content_.Path() / "settings.json", settings.dump());
    WriteBundle(Story());
    // An env row with a selected language.
    Start();
    App* app = CurrentApp();
    ASSERT_NE(app, nullptr);
    Render::Db::SetLanguage("en", "en");
    // The reply needs real time, which virtual frames do not provide, so this waits with
    // FramesUntil instead of Frames.
    EXPECT_TRUE(FramesUntil([&] { return app->FindPluginByUuid("advertisement") != nullptr; }));
    auto sent = platform.RequestsFor("getStoreConfig");
    ASSERT_EQ(sent.size(), 1u);
    // The id 7 comes from the "store" block of the game data.
    EXPECT_EQ(sent[0]["body"]["variables"], Json({{"id", 7}, {"path", "render"}}));
    // The story's own plugin is named "advertisement". The name "Ad" proves that the scene from
    // the configuration took its place, under the uuid "advertisement" and not its own id "ad-17".
    EXPECT_EQ(app->model->FindPluginByUuid("advertisement").name, "Ad");
    EXPECT_FALSE(Render::PopupSigninSignup::IsShown()) << "sign-in only in fr";
}

TEST_F(AppPluginTest, AStoreConfigurationArrivingAfterDestroyDoesNothing) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    const Json config = Json::parse(R"({"sign": {"android": {"platform": "android", "supportLanguages": ["en"]}}})");
    TestSupport::PlatformDouble platform(Json{{"operations", {{"getStoreConfig", {{"delayMs", 300}, {"data", config}}}}}});
    ASSERT_TRUE(platform.Started());
    StartStory({{"RenderScene", {{"platform", "android"}}},
                {"Apis", {{"defaultGraphqlUrl", platform.Url()}, {"urls", {platform.Url()}}, {"retryBound", 0}}}});
    // This copy keeps the app object alive after Destroy(), so its state can still be read when
    // the reply comes.
    std::shared_ptr<App> app = Render::RenderScene::app;
    app->Destroy();
    // The request must have reached the platform, or the test would pass without any late reply.
    EXPECT_TRUE(FramesUntil([&] { return !platform.RequestsFor("getStoreConfig").empty(); }));
    // Forty rounds of at least 10 ms make 400 ms of real time, longer than the 300 ms delay, and
    // the frames let a queued reply be handled.
    for (int i = 0; i < 40; ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(app->storeConfig[7].sign == nullptr);
    EXPECT_FALSE(Render::PopupSigninSignup::IsShown());
}

}  // namespace
}  // namespace PlayerTests
