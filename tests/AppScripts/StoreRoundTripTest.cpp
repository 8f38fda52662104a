// The whole way from the store front to a story and back, headless on the real loop against the
// double: sign in, open a game's store page as a home item does, buy it, download its bundle,
// launch it, let the story end through its exit, and land on the store front again.
#include "tests/AppScripts/StoreFixture.h"

#include "AppScripts/HomePanel.h"
#include "AppScripts/LoginPanel.h"
#include "AppScripts/StorePanel.h"
#include "Engine/IO/Checksum.h"
#include "Host/RenderScene.h"
#include "Render/Models/AbstractBaseScene.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "tests/Engine/IO/ZipFixture.h"
#include "tests/support/LocalHttpServer.h"

#include <mutex>

namespace StoreTests {
namespace {

using AppScripts::CommonUtilities;
using AppScripts::StorePanel;

constexpr const char* kCart = "33333333-3333-4333-8333-333333333333";

class StoreRoundTripTest : public StoreTest {
protected:
    // The player's statics (playing, app, options, gameData) are filled by the launch and outlive
    // the test body, so they are reset here, before the base fixture takes down the rest. Without
    // this a following test in the same process could see a story still playing.
    void TearDown() override {
        Render::RenderScene::ResetStatics();
        StoreTest::TearDown();
    }
    // Null counts as hidden, so callers can pass a panel or button that was never bound.
    // ActiveInHierarchy also takes the parents into account: a button that is on inside a hidden
    // panel is not shown.
    static bool Shown(const Engine::Component* c) { return c && c->GetObject()->ActiveInHierarchy(); }
};

TEST_F(StoreRoundTripTest, SignInBuyDownloadPlayAndComeBack) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    const Json game = {{"app", {{"uuid", "story-42"}, {"name", "Round trip"}, {"default_lang", "en"}}},
                       {"scenes", Json::array({{{"uuid", "s1"}, {"name", "s1"}, {"type", "default"}, {"seq", 0}}})},
                       {"store", {{"id", 42}, {"game_pack_type", "official"}}}};
    fs::create_directories(static_.Path() / "bundles");
    const std::string served = (static_.Path() / "bundles" / "42.ab").string();
    ZipFixture::WriteZip(served, {{"Assets/AssetBundleResources/game.json", game.dump()}});
    // Taken from the archive as written to disk, so the checksum the store reports below matches
    // the bytes the content network serves.
    const std::string crc = std::to_string(*Engine::Checksum::FileCrc32(served));

    const Json user = {{"uuid", "u-42"}, {"token", "tok"}, {"email_verified", true}, {"firebase", {{"refreshToken", "ref"}}}};
    const Json empty = {{"data", {{"list", Json::array()}}}};
    // The content network: the bundle and the game document, with the paths asked for.
    const std::string bundleBytes = TestSupport::ReadFile(served);
    // Guards asked, which the server's handler fills and the test body reads further down.
    std::mutex mutex;
    std::vector<std::string> asked;
    NetTest::LocalHttpServer cdn([&](const NetTest::ServerRequest& r) {
        {
            std::lock_guard lock(mutex);
            asked.push_back(r.target);
        }
        NetTest::ServerResponse out;
        // Targets are matched exactly. The game document is asked for with two slashes, so a
        // change in how the base address and the file name are joined ends in the 404 branch.
        if (r.target == "/bundles/42.ab") out.body = bundleBytes;
        else if (r.target == "//game.json") out.body = "{\"doc\": 1}";
        else out = {404, "Not Found", {}, "none"};
        return out;
    });
    // The account holds 500 and the cart starts empty. The trial address leads to a path the
    // content network answers with 404, and a request for it would also show up in asked.
    StartDouble({{"operations",
                  {{"getConfig", {{"data", {{"env", "dev"}, {"korvanta", {{"cdnBaseUrl", cdn.Url("")}}}}}}},
                   {"firebaseLogin", {{"data", user}}},
                   {"me", {{"data", {{"uuid", "44444444-4444-4444-8444-444444444444"}, {"account", Json::array({{{"balance", 500}}})}}}}},
                   {"findCartStore", empty},
                   {"addCartStore", {{"data", {{"uuid", kCart}, {"store_id", 42}}}}},
                   {"addCartCheckout", {{"data", {{"uuid", "order"}, {"cart_checkout_store", Json::array({{{"store_id", 42}}})}}}}},
                   {"findStoreAssetBundleUrl",
                    {{"data", Json::array({{{"os", "android"},
                                            {"official_app", {{"url", cdn.Url("/bundles/42.ab")}, {"crc", crc}}},
                                            {"trial_app", {{"url", cdn.Url("/bundles/T42.ab")}}}}})}}}}}});
    LoadMobile();
    auto* manager = AppScripts::PanelManager::Singleton();
    ASSERT_NE(manager, nullptr);
    auto* login = AppScripts::LoginPanel::Singleton();
    ASSERT_TRUE(Shown(login));
    login->usernameInput->SetText("player@korvanta.test");
    login->passwordInput->SetText("secret-pass");
    login->signinButton->Press();
    ASSERT_TRUE(FramesUntil([&] { return Shown(manager->HomePanel.Get()); }));
    ASSERT_TRUE(CommonUtilities::korvantaUser.has_value());

    // Opened as a home item opens it, from a store list entry.
    const Json entry = {{"store_info", Json::array({{{"uuid", "i-42"}, {"store_id", 42}, {"language", "zh_tw"}, {"name", "Round trip"}}})},
                        {"store_price", Json::array({{{"store_id", 42}, {"korvcent", 120}}})},
                        {"author", {{"profile", {{"nickname", {{"value", "Writer"}}}}}}}};
    auto* page = StorePanel::Singleton();
    manager->ShowPanel(page);
    page->ApplyAuthor(AppScripts::Author::FromJson(entry["author"]));
    page->ApplyStoreInfo(AppScripts::StoreInfo::ListFromJson(entry["store_info"]));
    page->ApplyStorePrices(AppScripts::StorePrice::ListFromJson(entry["store_price"]));
    page->LastPanel = manager->HomePanel.Get();
    Settle();
    EXPECT_EQ(page->Text_Creator->text, "Writer");
    // What would be left after buying: the balance of 500 less the price of 120.
    EXPECT_EQ(page->Number_Result->text, "380");

    page->HUD_BuyBtn->Press();
    page->BuyBtn->Press();
    Settle();
    ASSERT_TRUE(page->Bought);
    ASSERT_TRUE(Shown(page->DownloadBtn.Get()));
    page->DownloadBtn->Press();
    // The play button takes the place of the download button once the bundle is in, so its
    // appearance is the sign that the file can be compared.
    ASSERT_TRUE(FramesUntil([&] { return Shown(page->PlayBtn.Get()); }));
    EXPECT_EQ(TestSupport::ReadFile(CommonUtilities::BundlePath(42, false)), TestSupport::ReadFile(served));
    // The folder must hold the bundle and nothing else, so a partial or temporary file left by the
    // download fails the test.
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(CommonUtilities::AssetBundlesFolder())) files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"42.ab"});

    page->PlayBtn->Press();
    page->PlayBtn->Press();  // ignored: the launch is pending
    ASSERT_TRUE(FramesUntil([] { return Render::RenderScene::playing && Render::RenderScene::app; }));
    EXPECT_NE(Engine::SceneManager::GetActiveScene()->Name(), "Mobile");  // the player replaced it
    {
        // One request each and in this order: the bundle was not downloaded again for the launch,
        // and the second press on play did not ask for the game document a second time.
        std::lock_guard lock(mutex);
        EXPECT_EQ(asked, (std::vector<std::string>{"/bundles/42.ab", "//game.json"}));
    }
    EXPECT_EQ((*Render::RenderScene::options)["resourceBaseUrl"], cdn.Url(""));
    // The bundle's own game.json has no "doc" key, so the value 1 shows that the document came
    // from the content network.
    EXPECT_EQ((*Render::RenderScene::gameData)["doc"], 1);
    // The app exists before its canvas does. The exit below goes through sceneCanvas, so it has to
    // wait for it.
    ASSERT_TRUE(FramesUntil([] { return Render::RenderScene::app->sceneCanvas != nullptr; }));

    // The story ends through its exit delegate, as its exit command raises it.
    Render::RenderScene::app->sceneCanvas->model->Exit();
    // The scene's name alone is not enough: the panel manager must exist too, since the checks
    // below go through it.
    ASSERT_TRUE(FramesUntil([] {
        auto* scene = Engine::SceneManager::GetActiveScene();
        return scene && scene->Name() == "Mobile" && AppScripts::PanelManager::Singleton();
    }));
    Settle();
    EXPECT_EQ(Engine::Preferences::GetInt("Platform.restore-view"), 1);
    EXPECT_EQ(Engine::Preferences::GetIntArray("InstalledGameStoreIDs"), std::vector<int>{42});
    // Looked up again because the player replaced the first "Mobile" scene. The pointers manager,
    // login and page belong to that earlier scene and must not be used from here on.
    auto* back = AppScripts::PanelManager::Singleton();
    EXPECT_TRUE(Shown(back->HomePanel.Get()));
    EXPECT_NE(AppScripts::PanelManager::renderAsyncOp, nullptr);  // held again for a later launch
}

}  // namespace
}  // namespace StoreTests
