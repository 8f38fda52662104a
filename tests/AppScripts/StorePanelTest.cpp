// The store page against the platform double: texts, cart and purchase, ownership, stale replies,
// bundle downloads, installed checks and the launch.
#include "tests/AppScripts/StoreFixture.h"

#include "AppScripts/AddCreditPanel.h"
#include "AppScripts/HomePanel.h"
#include "AppScripts/StorePanel.h"
#include "Engine/Core/Console.h"
#include "Engine/IO/Checksum.h"
#include "Engine/Net/HttpRequest.h"
#include "Host/RenderScene.h"
#include "tests/Engine/IO/ZipFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace StoreTests {
namespace {

using AppScripts::CommonUtilities;
using AppScripts::StoreInfo;
using AppScripts::StorePanel;
using AppScripts::StorePrice;

constexpr const char* kCart = "11111111-1111-4111-8111-111111111111";
constexpr const char* kUser = "22222222-2222-4222-8222-222222222222";

Json Info(int storeId, const std::string& lang, Json screenshots = Json::array()) {
    return {{"id", 1}, {"uuid", "info-" + std::to_string(storeId)}, {"store_id", storeId}, {"language", lang},
            {"name", "Game " + std::to_string(storeId)}, {"introduction", "About it"}, {"labels", {"Mystery"}},
            {"data", {{"screenshots", screenshots}}}};
}

class StorePanelTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        CommonUtilities::korvantaUser = AppScripts::KorvantaUser{kUser, 100, "zh-TW"};
        KORV_REQUIRE_PLATFORM_DOUBLE();
    }

    // The double with `ops`, the "Mobile" scene and the store page shown.
    void Open(const Json& ops) {
        StartDouble({{"operations", ops}});
        LoadMobile();
        CommonUtilities::korvantaUser = AppScripts::KorvantaUser{kUser, balance_, "zh-TW"};
        CommonUtilities::ENV.Platform.cdnBaseUrl = double_->Url("");
        page_ = StorePanel::Singleton();
        ASSERT_NE(page_, nullptr);
        AppScripts::PanelManager::Show(page_);
    }
    void ShowGame(int storeId, int price = 100, std::vector<Json> infos = {}) {
        if (infos.empty()) infos.push_back(Info(storeId, "zh_tw"));
        page_->ApplyStoreInfo(StoreInfo::ListFromJson(Json(infos)));
        page_->ApplyStorePrices(StorePrice::ListFromJson(Json::array({{{"store_id", storeId}, {"korvcent", price}}})));
    }
    static bool Shown(const Engine::Component* c) { return c && c->GetObject()->ActiveInHierarchy(); }
    static bool Shown(const Engine::Object* o) { return o && o->ActiveInHierarchy(); }
    std::string Folder() const { return CommonUtilities::AssetBundlesFolder(); }
    std::vector<std::string> FolderFiles() const {
        std::vector<std::string> out;
        if (fs::exists(Folder()))
            for (const auto& e : fs::directory_iterator(Folder())) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    static Json Bundles(const std::string& official, const std::string& trial, const std::string& crc = "") {
        return {{"data", Json::array({{{"id", 1}, {"os", "android"},
                                       {"official_app", {{"url", official}, {"crc", crc}}},
                                       {"trial_app", {{"url", trial}}}}})}};
    }

    float balance_ = 100;
    StorePanel* page_ = nullptr;
};

TEST_F(StorePanelTest, LanguageLineAndPriceAgainstTheBalance) {
    Open(Json::object());
    struct Case {
        std::vector<std::string> langs;
        const char* line;
        const char* popup;
    } langs[] = {{{"en"}, "en", "en"}, {{"en", "ja"}, "en,ja", "en,ja"}, {{"en", "ja", "ko"}, "en and other 2 languages", "en,ja,ko"}};
    for (const auto& c : langs) {
        std::vector<Json> infos;
        for (const auto& l : c.langs) infos.push_back(Info(42, l));
        ShowGame(42, 100, infos);
        page_->ShowSupportedLan();
        EXPECT_EQ(page_->Text_LanguageContent->text, c.line);
        EXPECT_EQ(page_->Text_LanguagePopupText->text, c.popup);
    }
    struct Price {
        float balance;
        const char* result;
        bool buy;
    } prices[] = {{100, "0", true}, {99.5f, "-0.5", false}};
    for (const auto& c : prices) {
        CommonUtilities::korvantaUser->Balance = c.balance;
        ShowGame(42, 100);
        EXPECT_EQ(page_->Number_Result->text, c.result) << c.balance;
        EXPECT_EQ(page_->Number_Cost->text, "-100");
        EXPECT_EQ(page_->BuyBtn->GetObject()->ActiveSelf(), c.buy) << c.balance;
        EXPECT_EQ(page_->ChargeBtn->GetObject()->ActiveSelf(), !c.buy) << c.balance;
    }
    EXPECT_EQ(page_->Text_Title->text, "Game 42");
    EXPECT_EQ(page_->Text_IntroContent->text, "About it");
    Settle();

    // Short of credit: the buying popup offers the top-up screen.
    page_->HUD_BuyBtn->Press();
    ASSERT_TRUE(Shown(page_->ChargeBtn.Get()));
    page_->ChargeBtn->Press();
    auto* manager = AppScripts::PanelManager::Singleton();
    EXPECT_TRUE(Shown(manager->AddCreditPanel.Get()));
    EXPECT_FALSE(Shown(page_));

    // The dimming layer closes the information popup with the others.
    manager->ShowPanel(page_);
    page_->ShowInfoPopUp("hello");
    page_->ShowBuyingPopup();
    page_->BlockBase->GetObject()->GetComponent<Engine::UI::Button>()->Press();
    EXPECT_FALSE(Shown(page_->InfoPopup.Get()));
    EXPECT_FALSE(Shown(page_->Bill_BotHUD.Get()));
    EXPECT_FALSE(Shown(page_->BlockBase.Get()));
}

// The cart reply shows the game in the cart; removing it and buying now adds it again first, and
// the purchase makes it owned: no cart buttons, the download button instead.
TEST_F(StorePanelTest, CartDeleteThenBuyNowAddsAgainAndOwnsIt) {
    Open({{"findCartStore", Json::array({{{"when", {{"state", 1}}}, {"data", {{"list", Json::array()}}}},
                                         {{"data", {{"list", Json::array({{{"uuid", kCart}, {"store_id", 42}}})}}}}})},
          {"delCartStore", {{"data", true}}},
          {"addCartStore", {{"data", {{"uuid", kCart}, {"store_id", 42}}}}},
          {"addCartCheckout", {{"data", {{"uuid", "order"}}}}},
          {"findStoreAssetBundleUrl", Bundles("http://127.0.0.1:1/a.ab", "http://127.0.0.1:1/t.ab")}});
    ShowGame(42);
    Settle();
    EXPECT_EQ(page_->CartUUID, kCart);
    EXPECT_TRUE(Shown(page_->CartActivedBtn.Get()));
    EXPECT_FALSE(Shown(page_->CartDeactivatedBtn.Get()));

    page_->CartActivedBtn->Press();
    Settle();
    EXPECT_EQ(page_->CartUUID, "");
    EXPECT_TRUE(Shown(page_->CartDeactivatedBtn.Get()));
    EXPECT_EQ(page_->Text_InfoPopUp->text, "Delete store from cart");

    page_->HUD_BuyBtn->Press();
    EXPECT_TRUE(Shown(page_->BuyBtn.Get()));
    page_->BuyBtn->Press();
    page_->BuyBtn->Press();  // ignored: the purchase is running
    Settle();
    EXPECT_EQ(double_->RequestsFor("addCartStore").size(), 1u);
    const auto checkouts = double_->RequestsFor("addCartCheckout");
    ASSERT_EQ(checkouts.size(), 1u);
    EXPECT_EQ(checkouts[0]["body"]["variables"]["cart_store_uuid"], Json::array({kCart}));
    EXPECT_TRUE(page_->Bought);
    EXPECT_EQ(page_->Text_InfoPopUp->text, "Purchase Success");
    EXPECT_FALSE(Shown(page_->Btn_Cart.Get()));
    EXPECT_TRUE(Shown(page_->DownloadBtn.Get()));
    EXPECT_FALSE(Shown(page_->HUD_BuyBtn.Get()));

    page_->AddCartStore();  // an owned game is refused without a request (its cart buttons are hidden)
    EXPECT_EQ(page_->Text_InfoPopUp->text, "Failed to purchase, already in collections.");
    page_->InfoPopup->GetObject()->GetComponent<Engine::UI::Button>()->Press();
    EXPECT_FALSE(Shown(page_->InfoPopup.Get()));
    EXPECT_FALSE(Shown(page_->BlockBase.Get()));
    Settle();
    EXPECT_EQ(double_->RequestsFor("addCartStore").size(), 1u);
}

// A late cart reply for an owned game shows no cart buttons.
TEST_F(StorePanelTest, AnOwnedGameHasNoCartButtonsWhateverTheReplyOrder) {
    Open({{"findCartStore", Json::array({{{"when", {{"state", 1}}}, {"data", {{"list", Json::array({{{"uuid", kCart}, {"store_id", 42}}})}}}},
                                         {{"delayMs", 300}, {"data", {{"list", Json::array()}}}}})}});
    ShowGame(42);
    Settle();
    EXPECT_TRUE(page_->Bought);
    EXPECT_FALSE(Shown(page_->Btn_Cart.Get()));
    EXPECT_TRUE(Shown(page_->DownloadBtn.Get()));
}

// Game A's slow replies arrive after game B was opened: B keeps its own state.
TEST_F(StorePanelTest, RepliesForAnEarlierGameAreDropped) {
    Open({{"findStoreAssetBundleUrl",
           Json::array({{{"when", {{"id", 42}}}, {"delayMs", 400}, {"data", Bundles("http://x/42.ab", "http://x/T42.ab")["data"]}},
                        {{"when", {{"id", 43}}}, {"data", Bundles("http://x/43.ab", "http://x/T43.ab")["data"]}}})},
          {"findCartStore", Json::array({{{"when", {{"state", 1}}}, {"delayMs", 400},
                                          {"data", {{"list", Json::array({{{"uuid", kCart}, {"store_id", 42}}})}}}},
                                         {{"data", {{"list", Json::array()}}}}})}});
    ShowGame(42);
    Frame();
    ShowGame(43);
    Settle();
    ASSERT_TRUE(page_->BundleUrlData.has_value());
    EXPECT_EQ(page_->BundleUrlData->official_app.url, "http://x/43.ab");
    EXPECT_FALSE(page_->Bought);
    EXPECT_EQ(page_->CartUUID, "");
    EXPECT_TRUE(Shown(page_->HUD_BuyBtn.Get()));
}

// Only a whole 2xx reply that opens as a game bundle becomes the bundle; a crc or hash that differs
// is a warning. Nothing stays under a temporary name and nothing else counts as installed.
TEST_F(StorePanelTest, DownloadsLandOnlyWhenWholeAndABundle) {
    const std::string bytes = ZipFixture::BundleBytes(300000);
    NetTest::LocalHttpServer server([&](const NetTest::ServerRequest& r) {
        NetTest::ServerResponse out;
        out.body = bytes;
        if (r.target == "/torn") out.announcedLength = bytes.size() * 2;
        if (r.target == "/missing") out = {404, "Not Found", {}, "no such bundle"};
        if (r.target == "/portal") out.body = "<html><body>Sign in to the hotel network</body></html>";
        if (r.target == "/noise") out.body = std::string(5000, '\x7f');
        if (r.target == "/other-zip") out.body = ZipFixture::ZipBytes({{"Assets/readme.txt", "no game here"}});
        return out;
    });
    const std::string file = (static_.Path() / "b.bin").string();
    TestSupport::WriteFile(file, bytes);
    const std::string goodCrc = std::to_string(*Engine::Checksum::FileCrc32(file));
    const std::string goodHash = *Engine::Checksum::FileSha256Hex(file);
    struct Case {
        const char* path;
        std::string crc, hash;
        bool installed;
        const char* line;  // in the console
        const char* reason;  // for the user; "" when installed
        const char* why;
    } cases[] = {
        {"/ok", goodCrc, goodHash, true, "DownloadComplete  42.ab |", "", "whole, crc and hash match"},
        {"/ok", "", "", true, "DownloadComplete  42.ab |", "", "whole, nothing to check"},
        {"/ok", "12345", "", true, "does not match its crc 12345", "", "crc differs: warned, kept"},
        {"/ok", goodCrc, std::string(64, 'a'), true, "does not match its hash aaaa", "", "hash differs: warned, kept"},
        {"/torn", "", "", false, ", URL:", "The download was cut off.", "cut off half-way"},
        {"/missing", "", "", false, ", URL:", "The server refused the download (HTTP 404).", "an error page"},
        {"/portal", "", "", false, "The download is not a game bundle, URL:", "The downloaded file is not a game bundle.",
         "an HTML page with 200"},
        {"/other-zip", "", "", false, "The download is not a game bundle, URL:", "The downloaded file is not a game bundle.",
         "a zip without the game's document"},
        {"/noise", goodCrc, "", false, "The download is not a game bundle, URL:", "The downloaded file is not a game bundle.",
         "random bytes"},
    };
    StartDouble({{"operations", Json::object()}});
    for (const auto& c : cases) {
        fs::remove_all(Folder());
        Engine::Preferences::DeleteAll();
        std::vector<StoreInfo> infos = StoreInfo::ListFromJson(Json::array({Info(42, "en")}));
        AppScripts::OfficialApp check;
        check.crc = c.crc;
        check.hash = c.hash;
        TestSupport::ConsoleCapture console;
        Engine::Routines::Start(CommonUtilities::StartDownloadAsset(infos, server.Url(c.path), false, check));
        FramesUntil([] { return CommonUtilities::DownloadRequests.empty(); });
        Settle();
        EXPECT_EQ(CommonUtilities::CheckInstalled(42), c.installed) << c.why;
        EXPECT_EQ(FolderFiles(), c.installed ? std::vector<std::string>{"42.ab"} : std::vector<std::string>{}) << c.why;
        EXPECT_EQ(Engine::Preferences::GetIntArray("InstalledGameStoreIDs"),
                  c.installed ? std::vector<int>{42} : std::vector<int>{}) << c.why;
        EXPECT_TRUE(console.Contains(c.line)) << c.why;
        EXPECT_EQ(CommonUtilities::TakeDownloadFailure("42.ab").value_or(""), c.reason) << c.why;
        if (c.installed) EXPECT_EQ(TestSupport::ReadFile(CommonUtilities::BundlePath(42, false)), bytes);
    }
}

TEST_F(StorePanelTest, ProgressTextsAndASecondDownloadOfARunningKey) {
    EXPECT_EQ(StorePanel::Percent(0.25f), "25.0");
    EXPECT_EQ(StorePanel::Percent(0.005f), ".5");
    EXPECT_EQ(StorePanel::ProgressText(1024, 4096, 0.25f), "1.0 KB / 4.0 KB : 25.0%");

    const std::string bytes = ZipFixture::BundleBytes(400000);
    NetTest::LocalHttpServer server([&](const NetTest::ServerRequest&) {
        NetTest::ServerResponse out;
        out.body = bytes;
        out.holdAfter = bytes.size() / 4;
        return out;
    });
    Open({{"findStoreAssetBundleUrl", Bundles(server.Url("/a.ab"), server.Url("/t.ab"))},
          {"findCartStore", {{"data", {{"list", Json::array()}}}}}});
    ShowGame(42);
    Settle();
    TestSupport::ConsoleCapture console;
    page_->Btn_DownloadTrial->Press();
    ASSERT_TRUE(FramesUntil([&] { return page_->DownloadABRequest && page_->DownloadABRequest->DownloadedBytes() == bytes.size() / 4; }));
    Frame();
    EXPECT_EQ(page_->Text_DownloadingTrial->text, "25.0%");
    EXPECT_TRUE(page_->Text_DownloadBtnText->text.ends_with(" : 25.0%")) << page_->Text_DownloadBtnText->text;
    EXPECT_FALSE(Shown(page_->Btn_DownloadTrial.Get()));
    EXPECT_FALSE(CommonUtilities::CheckTrialInstalled(42));  // still running
    page_->DownloadAssetBundle();  // refused: the key is running
    EXPECT_TRUE(console.Contains("Trial_42.ab is already downloading"));
    EXPECT_EQ(CommonUtilities::DownloadRequests.size(), 1u);

    ShowGame(43);  // another game shows no progress of 42's download
    Frame();
    EXPECT_EQ(page_->DownloadABRequest, nullptr);
    ShowGame(42);
    ASSERT_TRUE(FramesUntil([&] { return page_->BundleUrlData.has_value(); }));
    page_->CheckDownloadRequestIfExist();
    ASSERT_NE(page_->DownloadABRequest, nullptr);  // watched again
    // Another screen stops the page's routine; the request itself still puts the file in place.
    auto* manager = AppScripts::PanelManager::Singleton();
    manager->ShowPanel(manager->HomePanel.Get());
    server.Release();
    ASSERT_TRUE(FramesUntil([&] { return fs::exists(CommonUtilities::BundlePath(42, true)); }));
    manager->ShowPanel(page_);
    ASSERT_TRUE(FramesUntil([&] { return page_->DownloadABRequest == nullptr; }));
    EXPECT_EQ(page_->Text_DownloadBtnText->text, StorePanel::kDownloadText);
    EXPECT_EQ(page_->Text_DownloadingTrial->text, "");
    EXPECT_TRUE(Shown(page_->Btn_TrialPlay.Get()));
    EXPECT_EQ(FolderFiles(), std::vector<std::string>{"Trial_42.ab"});
}

TEST_F(StorePanelTest, InstalledChecksAndTheInstalledList) {
    fs::create_directories(Folder());
    TestSupport::WriteFile(CommonUtilities::BundlePath(7, true), "trial");
    EXPECT_TRUE(CommonUtilities::CheckTrialInstalled(7));
    EXPECT_FALSE(CommonUtilities::CheckInstalled(7));
    TestSupport::WriteFile(CommonUtilities::BundlePath(7, false), "official");
    EXPECT_TRUE(CommonUtilities::CheckInstalled(7));  // and the trial file goes
    EXPECT_FALSE(CommonUtilities::CheckTrialInstalled(7));
    EXPECT_EQ(FolderFiles(), std::vector<std::string>{"7.ab"});

    auto done = Engine::Net::HttpRequest::Get("ftp://nowhere");  // done at once
    done->Send();
    CommonUtilities::DownloadRequests.emplace_back("1.ab", done);
    CommonUtilities::DownloadRequests.emplace_back("2.ab", done);
    EXPECT_FALSE(CommonUtilities::GetDownloadRequest("1.ab").has_value());
    EXPECT_TRUE(CommonUtilities::DownloadRequests.empty());  // one lookup drops both

    CommonUtilities::AddInstalledStoreID(7);
    CommonUtilities::AddInstalledStoreID(7);
    CommonUtilities::AddInstalledStoreID(9);
    EXPECT_EQ(Engine::Preferences::GetIntArray("InstalledGameStoreIDs"), (std::vector<int>{7, 9}));
    CommonUtilities::RemoveInstalledStoreID(7);
    EXPECT_EQ(Engine::Preferences::GetIntArray("InstalledGameStoreIDs"), (std::vector<int>{9}));
}

// A damaged bundle is not handed over: an error shows, the page stays, and a new press works.
TEST_F(StorePanelTest, AnUnopenableBundleIsNotLaunched) {
    Open({{"findCartStore", {{"data", {{"list", Json::array()}}}}}});
    ShowGame(42);
    Settle();
    fs::create_directories(Folder());
    TestSupport::WriteFile(CommonUtilities::BundlePath(42, true), "not a zip");
    page_->LaunchGame(true);
    Settle();
    EXPECT_FALSE(page_->Launching());
    EXPECT_EQ(Render::RenderScene::bundle, nullptr);
    EXPECT_EQ(page_->Text_InfoPopUp->text, "The game cannot be opened. Download it again.");
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->Name(), "Mobile");
}

}  // namespace
}  // namespace StoreTests

namespace StoreTests {
namespace {

// Thumbnails load from the content network; the first one's picture reaches the large image. A
// game without screenshots leaves the large image empty.
TEST_F(StorePanelTest, TheFirstScreenshotFillsTheLargeImage) {
    fs::copy_file(TestSupport::SourceDir() / "content/demo/Assets/AssetBundleResources/img/tobin.png",
                  static_.Path() / "shot1.png");
    Open({{"findCartStore", {{"data", {{"list", Json::array()}}}}}});
    ShowGame(42, 100, {Info(42, "en", Json::array({"/shot1.png", "/missing.png"}))});
    ASSERT_TRUE(FramesUntil([&] { return page_->MainImg->sprite != nullptr; }));
    ASSERT_EQ(page_->SmallPreviews.size(), 2u);
    EXPECT_EQ(page_->MainImg->sprite, page_->SmallPreviews[0]->Img->sprite);
    Settle();
    EXPECT_TRUE(page_->SmallPreviewContainer->ActiveSelf());  // shown again after the relayout

    ShowGame(43);
    EXPECT_EQ(page_->MainImg->sprite, nullptr);
    Frame();
    EXPECT_TRUE(page_->SmallPreviews.empty());
    Settle();
}

}  // namespace
}  // namespace StoreTests
