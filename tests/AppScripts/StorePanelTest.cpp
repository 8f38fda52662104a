// The store page against the platform double: texts, cart and purchase, ownership, stale replies,
// bundle downloads, installed checks and the launch.
#include "tests/AppScripts/StoreFixture.h"

#include "AppScripts/AddCreditPanel.h"
#include "AppScripts/CartPanel.h"
#include "AppScripts/HomePanel.h"
#include "AppScripts/LoginPanel.h"
#include "AppScripts/ProfilePanel.h"
#include "AppScripts/SearchPanel.h"
#include "AppScripts/SignUpPanel.h"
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

// The double's cart entries carry this uuid, so a test can follow it from the cart reply into the
// checkout request.
constexpr const char* kCart = "11111111-1111-4111-8111-111111111111";
constexpr const char* kUser = "22222222-2222-4222-8222-222222222222";

// A fuller record than the price and cart tests need: the introduction and label feed the page's
// texts, and `screenshots` feeds the thumbnails. The default empty list means a game without
// pictures.
Json Info(int storeId, const std::string& lang, Json screenshots = Json::array()) {
    return {{"id", 1}, {"uuid", "info-" + std::to_string(storeId)}, {"store_id", storeId}, {"language", lang},
            {"name", "Game " + std::to_string(storeId)}, {"introduction", "About it"}, {"labels", {"Mystery"}},
            {"data", {{"screenshots", screenshots}}}};
}

class StorePanelTest : public StoreTest {
protected:
    // The user is set here as well as in Open(), so a test that starts the double without loading
    // the scene still has one.
    void SetUp() override {
        StoreTest::SetUp();
        CommonUtilities::korvantaUser = AppScripts::KorvantaUser{kUser, 100, "zh-TW"};
        KORV_REQUIRE_PLATFORM_DOUBLE();
    }

    // The double with `ops`, the "Mobile" scene and the store page shown.
    void Open(const Json& ops) {
        // The settings must point at the double before the scene runs, because LoadMobile() sends
        // the start requests and waits for their replies.
        StartDouble({{"operations", ops}});
        LoadMobile();
        // Set again after the scene's start, this time with balance_, so the prices shown later
        // are measured against a known balance.
        CommonUtilities::korvantaUser = AppScripts::KorvantaUser{kUser, balance_, "zh-TW"};
        // Makes relative picture paths resolve to the double, which was given the static_ folder:
        // "/shot1.png" is then a file a test can put there.
        CommonUtilities::ENV.Platform.cdnBaseUrl = double_->Url("");
        page_ = StorePanel::Singleton();
        ASSERT_NE(page_, nullptr);
        AppScripts::PanelManager::Show(page_);
    }
    // Applies the info first and the price second, without running a frame, so requests this
    // starts may still be open on return; tests call Settle() when they need the replies. The
    // default price of 100 equals the default balance and is just affordable. With `infos` given,
    // `storeId` is used for the price alone.
    void ShowGame(int storeId, int price = 100, std::vector<Json> infos = {}) {
        if (infos.empty()) infos.push_back(Info(storeId, "zh_tw"));
        page_->ApplyStoreInfo(StoreInfo::ListFromJson(Json(infos)));
        page_->ApplyStorePrices(StorePrice::ListFromJson(Json::array({{{"store_id", storeId}, {"korvcent", price}}})));
    }
    // Asks the hierarchy, so a widget under a hidden parent counts as not shown, unlike the
    // ActiveSelf() checks elsewhere. A null widget also counts as not shown, so a negative check
    // cannot tell hidden from absent.
    static bool Shown(const Engine::Component* c) { return c && c->GetObject()->ActiveInHierarchy(); }
    static bool Shown(const Engine::Object* o) { return o && o->ActiveInHierarchy(); }
    std::string Folder() const { return CommonUtilities::AssetBundlesFolder(); }
    // Lists every name in the folder, temporary ones included, so comparing with an exact list
    // also catches leftovers. A folder that does not exist yet gives an empty list.
    std::vector<std::string> FolderFiles() const {
        std::vector<std::string> out;
        if (fs::exists(Folder()))
            for (const auto& e : fs::directory_iterator(Folder())) out.push_back(e.path().filename().string());
        // Directory iteration has no defined order; sorting makes the result comparable.
        std::sort(out.begin(), out.end());
        return out;
    }
    // An answer for one operation, wrapped in "data". Callers that add "when" or "delayMs" take
    // the inner ["data"] and build their own entry. The "android" entry matches the platform the
    // base fixture sets.
    static Json Bundles(const std::string& official, const std::string& trial, const std::string& crc = "") {
        return {{"data", Json::array({{{"id", 1}, {"os", "android"},
                                       {"official_app", {{"url", official}, {"crc", crc}}},
                                       {"trial_app", {{"url", trial}}}}})}};
    }

    // Read once, by Open(). A test that needs another balance afterwards changes korvantaUser
    // itself.
    float balance_ = 100;
    StorePanel* page_ = nullptr;
};

// Covers the texts computed from the records and the choice between paying and topping up, then
// uses the last balance of the loop to walk through the top-up path.
TEST_F(StorePanelTest, LanguageLineAndPriceAgainstTheBalance) {
    Open(Json::object());
    struct Case {
        std::vector<std::string> langs;
        const char* line;
        // Up to two languages are listed in full on the line; with three, the first is named and
        // the other 3 - 1 = 2 are counted. The popup lists them all in each case.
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
    // The result is balance minus price: 100 - 100 gives "0" and can still be bought, while 99.5 -
    // 100 gives "-0.5" and calls for a top-up.
    struct Price {
        float balance;
        const char* result;
        bool buy;
    } prices[] = {{100, "0", true}, {99.5f, "-0.5", false}};
    for (const auto& c : prices) {
        // Changed before ShowGame(), since the result and the buttons are worked out when the
        // price is applied.
        CommonUtilities::korvantaUser->Balance = c.balance;
        ShowGame(42, 100);
        EXPECT_EQ(page_->Number_Result->text, c.result) << c.balance;
        EXPECT_EQ(page_->Number_Cost->text, "-100");
        EXPECT_EQ(page_->BuyBtn->GetObject()->ActiveSelf(), c.buy) << c.balance;
        // The two buttons exclude each other, so the user is never offered both or neither for a
        // priced game.
        EXPECT_EQ(page_->ChargeBtn->GetObject()->ActiveSelf(), !c.buy) << c.balance;
    }
    EXPECT_EQ(page_->Text_Title->text, "Game 42");
    EXPECT_EQ(page_->Text_IntroContent->text, "About it");
    Settle();

    // Short of credit: the buying popup offers the top-up screen.
    page_->HUD_BuyBtn->Press();
    // The balance is still 99.5 from the last case, so the popup holds the top-up button. Shown()
    // also requires the popup around it to be open.
    ASSERT_TRUE(Shown(page_->ChargeBtn.Get()));
    page_->ChargeBtn->Press();
    auto* manager = AppScripts::PanelManager::Singleton();
    EXPECT_TRUE(Shown(manager->AddCreditPanel.Get()));
    EXPECT_FALSE(Shown(page_));

    // The dimming layer closes the information popup with the others.
    manager->ShowPanel(page_);
    // Two popups are opened over one dimming layer, and a single press on that layer has to close
    // both and itself. Escape, tested further down, closes them one at a time.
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
    // The query with state 1 asks for owned games and finds none; the other cart query finds game
    // 42. The checkout's order names game 42, which is what turns it into a purchase. The bundle
    // addresses are never downloaded from here.
    Open({{"findCartStore", Json::array({{{"when", {{"state", 1}}}, {"data", {{"list", Json::array()}}}},
                                         {{"data", {{"list", Json::array({{{"uuid", kCart}, {"store_id", 42}}})}}}}})},
          {"delCartStore", {{"data", true}}},
          {"addCartStore", {{"data", {{"uuid", kCart}, {"store_id", 42}}}}},
          {"addCartCheckout", {{"data", {{"uuid", "order"}, {"cart_checkout_store", Json::array({{{"store_id", 42}}})}}}}},
          {"findStoreAssetBundleUrl", Bundles("http://127.0.0.1:1/a.ab", "http://127.0.0.1:1/t.ab")}});
    ShowGame(42);
    Settle();
    EXPECT_EQ(page_->CartUUID, kCart);
    EXPECT_TRUE(Shown(page_->CartActivedBtn.Get()));
    EXPECT_FALSE(Shown(page_->CartDeactivatedBtn.Get()));

    page_->CartActivedBtn->Press();
    Settle();
    // The uuid is forgotten with the entry, so a later purchase has nothing to check out until the
    // game is added again.
    EXPECT_EQ(page_->CartUUID, "");
    EXPECT_TRUE(Shown(page_->CartDeactivatedBtn.Get()));
    EXPECT_EQ(page_->Text_InfoPopUp->text, "Delete store from cart");

    page_->HUD_BuyBtn->Press();
    EXPECT_TRUE(Shown(page_->BuyBtn.Get()));
    page_->BuyBtn->Press();
    page_->BuyBtn->Press();  // ignored: the purchase is running
    Settle();
    // One add and one checkout after two presses show that the second press started nothing.
    EXPECT_EQ(double_->RequestsFor("addCartStore").size(), 1u);
    const auto checkouts = double_->RequestsFor("addCartCheckout");
    ASSERT_EQ(checkouts.size(), 1u);
    // The checkout must carry the uuid that the add's reply returned, as the earlier one was
    // cleared by the delete.
    EXPECT_EQ(checkouts[0]["body"]["variables"]["cart_store_uuid"], Json::array({kCart}));
    EXPECT_TRUE(page_->Bought);
    EXPECT_EQ(page_->Text_InfoPopUp->text, "Purchase Success");
    EXPECT_FALSE(Shown(page_->Btn_Cart.Get()));
    EXPECT_TRUE(Shown(page_->DownloadBtn.Get()));
    EXPECT_FALSE(Shown(page_->HUD_BuyBtn.Get()));

    page_->AddCartStore();  // an owned game is refused without a request (its cart buttons are hidden)
    EXPECT_EQ(page_->Text_InfoPopUp->text, "Failed to purchase, already in collections.");
    // A click on the message itself closes it and takes the dimming layer along, since no other
    // popup needs the layer.
    page_->InfoPopup->GetObject()->GetComponent<Engine::UI::Button>()->Press();
    EXPECT_FALSE(Shown(page_->InfoPopup.Get()));
    EXPECT_FALSE(Shown(page_->BlockBase.Get()));
    Settle();
    // The count is unchanged from before the refused call, so the refusal came from the page and
    // not from the double.
    EXPECT_EQ(double_->RequestsFor("addCartStore").size(), 1u);
}

// A late cart reply for an owned game shows no cart buttons.
TEST_F(StorePanelTest, AnOwnedGameHasNoCartButtonsWhateverTheReplyOrder) {
    // The ownership reply comes at once and the plain cart reply 300 ms later. Being empty, the
    // late one would bring back the add button if it were applied without regard to ownership.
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
    // Game 42's bundle reply and every ownership reply take 400 ms, while game 43's bundle reply
    // is immediate. The ownership answer names game 42 even when game 43 asks, so the page also
    // has to compare the store id in the entry.
    Open({{"findStoreAssetBundleUrl",
           Json::array({{{"when", {{"id", 42}}}, {"delayMs", 400}, {"data", Bundles("http://x/42.ab", "http://x/T42.ab")["data"]}},
                        {{"when", {{"id", 43}}}, {"data", Bundles("http://x/43.ab", "http://x/T43.ab")["data"]}}})},
          {"findCartStore", Json::array({{{"when", {{"state", 1}}}, {"delayMs", 400},
                                          {"data", {{"list", Json::array({{{"uuid", kCart}, {"store_id", 42}}})}}}},
                                         {{"data", {{"list", Json::array()}}}}})}});
    ShowGame(42);
    // Runs one frame with game 42 open before the switch, so that its requests can get under way.
    Frame();
    ShowGame(43);
    // Waits until nothing is in flight, which includes the delayed replies; checking earlier could
    // pass before they had a chance to do harm.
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
        // Announces twice the bytes it sends, so the body ends half-way through what the client
        // was told to expect.
        if (r.target == "/torn") out.announcedLength = bytes.size() * 2;
        if (r.target == "/missing") out = {404, "Not Found", {}, "no such bundle"};
        // Status 200 with a web page as the body: the status alone cannot prove that a bundle
        // arrived.
        if (r.target == "/portal") out.body = "<html><body>Sign in to the hotel network</body></html>";
        if (r.target == "/noise") out.body = std::string(5000, '\x7f');
        // A well-formed zip that lacks the game's document, so being a zip is not enough either.
        if (r.target == "/other-zip") out.body = ZipFixture::ZipBytes({{"Assets/readme.txt", "no game here"}});
        return out;
    });
    // The expected sums are computed from a file with the same bytes the server sends, the crc as
    // decimal text and the hash as hex.
    const std::string file = (static_.Path() / "b.bin").string();
    TestSupport::WriteFile(file, bytes);
    const std::string goodCrc = std::to_string(*Engine::Checksum::FileCrc32(file));
    const std::string goodHash = *Engine::Checksum::FileSha256Hex(file);
    // One download and everything it should leave behind: the file, the installed id, a console
    // line and the reason kept for the user. An empty crc or hash means there is nothing to
    // compare.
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
    // No scene and no page here; the download routine is started directly, which keeps the page's
    // own requests out of the result.
    StartDouble({{"operations", Json::object()}});
    for (const auto& c : cases) {
        // Each case starts from an empty folder and empty preferences, as a 42.ab left by the case
        // before would pass for a fresh install.
        fs::remove_all(Folder());
        Engine::Preferences::DeleteAll();
        std::vector<StoreInfo> infos = StoreInfo::ListFromJson(Json::array({Info(42, "en")}));
        AppScripts::OfficialApp check;
        check.crc = c.crc;
        check.hash = c.hash;
        TestSupport::ConsoleCapture console;
        // The `false` asks for the full game, so the file is named 42.ab and not Trial_42.ab.
        Engine::Routines::Start(CommonUtilities::StartDownloadAsset(infos, server.Url(c.path), false, check));
        // The entry leaves DownloadRequests when the download has ended, whichever way it went;
        // Settle() then runs a few more frames for what follows.
        FramesUntil([] { return CommonUtilities::DownloadRequests.empty(); });
        Settle();
        EXPECT_EQ(CommonUtilities::CheckInstalled(42), c.installed) << c.why;
        // Compares the whole folder, so a rejected download must leave no file at all, not merely
        // no 42.ab.
        EXPECT_EQ(FolderFiles(), c.installed ? std::vector<std::string>{"42.ab"} : std::vector<std::string>{}) << c.why;
        EXPECT_EQ(Engine::Preferences::GetIntArray("InstalledGameStoreIDs"),
                  c.installed ? std::vector<int>{42} : std::vector<int>{}) << c.why;
        EXPECT_TRUE(console.Contains(c.line)) << c.why;
        // The failure is stored under the bundle's file name. An installed bundle has none, even
        // after a crc or hash warning.
        EXPECT_EQ(CommonUtilities::TakeDownloadFailure("42.ab").value_or(""), c.reason) << c.why;
        if (c.installed) {
            EXPECT_EQ(TestSupport::ReadFile(CommonUtilities::BundlePath(42, false)), bytes);
        }
    }
}

TEST_F(StorePanelTest, ProgressTextsAndASecondDownloadOfARunningKey) {
    // One decimal is always shown, but a zero before the point is dropped: 0.25 becomes "25.0" and
    // 0.005, which is half a percent, becomes ".5".
    EXPECT_EQ(StorePanel::Percent(0.25f), "25.0");
    EXPECT_EQ(StorePanel::Percent(0.005f), ".5");
    EXPECT_EQ(StorePanel::ProgressText(1024, 4096, 0.25f), "1.0 KB / 4.0 KB : 25.0%");

    const std::string bytes = ZipFixture::BundleBytes(400000);
    NetTest::LocalHttpServer server([&](const NetTest::ServerRequest&) {
        NetTest::ServerResponse out;
        out.body = bytes;
        // The server stops after a quarter of the body until Release(), so the progress stands
        // still at 25% for as long as the checks need.
        out.holdAfter = bytes.size() / 4;
        return out;
    });
    Open({{"findStoreAssetBundleUrl", Bundles(server.Url("/a.ab"), server.Url("/t.ab"))},
          {"findCartStore", {{"data", {{"list", Json::array()}}}}}});
    ShowGame(42);
    Settle();
    TestSupport::ConsoleCapture console;
    page_->Btn_DownloadTrial->Press();
    // The pointer is tested first because the request may not exist yet in the first frames. The
    // byte count uses the same integer division as the server's hold, so the two agree exactly.
    ASSERT_TRUE(FramesUntil([&] { return page_->DownloadABRequest && page_->DownloadABRequest->DownloadedBytes() == bytes.size() / 4; }));
    // One more frame lets the page write the new progress into its labels.
    Frame();
    EXPECT_EQ(page_->Text_DownloadingTrial->text, "25.0%");
    EXPECT_TRUE(page_->Text_DownloadBtnText->text.ends_with(" : 25.0%")) << page_->Text_DownloadBtnText->text;
    EXPECT_FALSE(Shown(page_->Btn_DownloadTrial.Get()));
    EXPECT_FALSE(CommonUtilities::CheckTrialInstalled(42));  // still running
    page_->DownloadAssetBundle();  // refused: the key is running
    EXPECT_TRUE(console.Contains("Trial_42.ab is already downloading"));
    // The refused call must not leave a second entry for the same key.
    EXPECT_EQ(CommonUtilities::DownloadRequests.size(), 1u);

    ShowGame(43);  // another game shows no progress of 42's download
    Frame();
    EXPECT_EQ(page_->DownloadABRequest, nullptr);
    ShowGame(42);
    // Opening the game again asks for its addresses anew; the page takes up the running request
    // after they are known.
    ASSERT_TRUE(FramesUntil([&] { return page_->BundleUrlData.has_value(); }));
    page_->CheckDownloadRequestIfExist();
    ASSERT_NE(page_->DownloadABRequest, nullptr);  // watched again
    // Another screen stops the page's routine; the request itself still puts the file in place.
    auto* manager = AppScripts::PanelManager::Singleton();
    // The page is hidden before the server releases the rest, so the download has to finish
    // without the page's routine.
    manager->ShowPanel(manager->HomePanel.Get());
    server.Release();
    ASSERT_TRUE(FramesUntil([&] { return fs::exists(CommonUtilities::BundlePath(42, true)); }));
    manager->ShowPanel(page_);
    // Once shown again, the page has to notice that the request is over, let go of it and put its
    // labels back.
    ASSERT_TRUE(FramesUntil([&] { return page_->DownloadABRequest == nullptr; }));
    EXPECT_EQ(page_->Text_DownloadBtnText->text, StorePanel::kDownloadText);
    EXPECT_EQ(page_->Text_DownloadingTrial->text, "");
    EXPECT_TRUE(Shown(page_->Btn_TrialPlay.Get()));
    EXPECT_EQ(FolderFiles(), std::vector<std::string>{"Trial_42.ab"});
}

TEST_F(StorePanelTest, InstalledChecksAndTheInstalledList) {
    fs::create_directories(Folder());
    // The content is plain text, not a bundle: these checks go by the file's name and presence and
    // do not open it.
    TestSupport::WriteFile(CommonUtilities::BundlePath(7, true), "trial");
    EXPECT_TRUE(CommonUtilities::CheckTrialInstalled(7));
    // The trial file alone must not count as the full game.
    EXPECT_FALSE(CommonUtilities::CheckInstalled(7));
    TestSupport::WriteFile(CommonUtilities::BundlePath(7, false), "official");
    EXPECT_TRUE(CommonUtilities::CheckInstalled(7));  // and the trial file goes
    EXPECT_FALSE(CommonUtilities::CheckTrialInstalled(7));
    EXPECT_EQ(FolderFiles(), std::vector<std::string>{"7.ab"});

    auto done = Engine::Net::HttpRequest::Get("ftp://nowhere");  // done at once
    done->Send();
    // The same finished request is entered under two keys. Looking up the first has to clear out
    // finished entries in general, not just the one asked for.
    CommonUtilities::DownloadRequests.emplace_back("1.ab", done);
    CommonUtilities::DownloadRequests.emplace_back("2.ab", done);
    EXPECT_FALSE(CommonUtilities::GetDownloadRequest("1.ab").has_value());
    EXPECT_TRUE(CommonUtilities::DownloadRequests.empty());  // one lookup drops both

    // Adding is idempotent and keeps the order: 7, 7, 9 is stored as {7, 9}, and removing 7 leaves
    // {9}.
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
    // Written straight to the final path, past the check a download would go through, as if the
    // file had been damaged after it was installed.
    TestSupport::WriteFile(CommonUtilities::BundlePath(42, true), "not a zip");
    page_->LaunchGame(true);
    Settle();
    EXPECT_FALSE(page_->Launching());
    // The player's bundle stays null, so nothing was handed over, and the active scene is still
    // "Mobile".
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
    // Placed in the folder the double serves. "/missing.png" has no file there, so the second
    // thumbnail gets no picture.
    fs::copy_file(TestSupport::SourceDir() / "content/demo/Assets/AssetBundleResources/img/tobin.png",
                  static_.Path() / "shot1.png");
    Open({{"findCartStore", {{"data", {{"list", Json::array()}}}}}});
    ShowGame(42, 100, {Info(42, "en", Json::array({"/shot1.png", "/missing.png"}))});
    ASSERT_TRUE(FramesUntil([&] { return page_->MainImg->sprite != nullptr; }));
    // A thumbnail exists for each listed screenshot, whether or not its picture loads.
    ASSERT_EQ(page_->SmallPreviews.size(), 2u);
    EXPECT_EQ(page_->MainImg->sprite, page_->SmallPreviews[0]->Img->sprite);
    Settle();
    EXPECT_TRUE(page_->SmallPreviewContainer->ActiveSelf());  // shown again after the relayout

    ShowGame(43);
    // The large image is cleared at once when the next game is applied, so the old picture is not
    // seen while replies are awaited. The old thumbnails are checked a frame later.
    EXPECT_EQ(page_->MainImg->sprite, nullptr);
    Frame();
    EXPECT_TRUE(page_->SmallPreviews.empty());
    Settle();
}

}  // namespace
}  // namespace StoreTests

namespace StoreTests {
namespace {

constexpr const char* kRefusal = "Failed to purchase, already in collections.";

Json Prices(int storeId, int price) { return Json::array({{{"store_id", storeId}, {"korvcent", price}}}); }

// A game without a price for the page shows no price and no way to pay, whatever the game before
// showed; buy now sends nothing.
TEST_F(StorePanelTest, AGameWithoutAPriceKeepsNoneOfThePreviousOne) {
    // Every cart query finds an empty list, so the game is neither owned nor in the cart and the
    // price alone decides what is offered.
    Open({{"findCartStore", {{"data", {{"list", Json::array()}}}}}});
    struct Case {
        Json prices;
        const char* why;
    } cases[] = {{Json::array(), "no price at all"}, {Prices(99, 10), "only another game's price"}};
    for (const auto& c : cases) {
        // Shows a priced game first in each round, so there is a price and a buy button that the
        // next game could wrongly keep.
        ShowGame(42, 100);
        ASSERT_TRUE(page_->BuyBtn->GetObject()->ActiveSelf());
        // Applies the records by hand because ShowGame() would supply a price for the very game it
        // shows.
        page_->ApplyStoreInfo(StoreInfo::ListFromJson(Json::array({Info(43, "en")})));
        page_->ApplyStorePrices(StorePrice::ListFromJson(c.prices));
        for (const auto& label : {page_->Number_GamePrice, page_->Number_Cost, page_->Text_BuyPrice, page_->Number_Result})
            EXPECT_EQ(label->text, "-") << c.why;
        EXPECT_FALSE(page_->BuyBtn->GetObject()->ActiveSelf()) << c.why;
        EXPECT_FALSE(page_->ChargeBtn->GetObject()->ActiveSelf()) << c.why;
        Settle();
        // Calls the purchase directly, as both buttons are hidden; the method must refuse by
        // itself and not rely on the buttons.
        page_->AddCartAndCheckOut();
        Settle();
        EXPECT_TRUE(double_->RequestsFor("addCartStore").empty()) << c.why;
        EXPECT_TRUE(double_->RequestsFor("addCartCheckout").empty()) << c.why;
    }
}

// Buy now on an owned game is refused before any request, however often it is pressed.
TEST_F(StorePanelTest, BuyNowOnAnOwnedGameSendsNothing) {
    // Game 42 is owned from the start. The checkout is set up to succeed, so a request that
    // slipped out would show in the log and not merely fail.
    Open({{"findCartStore", Json::array({{{"when", {{"state", 1}}}, {"data", {{"list", Json::array({{{"uuid", kCart}, {"store_id", 42}}})}}}},
                                         {{"data", {{"list", Json::array()}}}}})},
          {"addCartCheckout", {{"data", {{"cart_checkout_store", Json::array({{{"store_id", 42}}})}}}}}});
    ShowGame(42);
    Settle();
    ASSERT_TRUE(page_->Bought);
    page_->ShowBuyingPopup();  // as it stays after a purchase
    // The presses are separated by Settle(), so the second is not simply ignored as part of a
    // running purchase: ownership has to refuse it again.
    page_->BuyBtn->Press();
    Settle();
    page_->BuyBtn->Press();
    Settle();
    EXPECT_TRUE(double_->RequestsFor("addCartCheckout").empty());
    EXPECT_TRUE(double_->RequestsFor("addCartStore").empty());
    EXPECT_EQ(page_->Text_InfoPopUp->text, kRefusal);
    EXPECT_TRUE(Shown(page_->InfoPopup.Get()));
}

// Only a checkout whose order names the game is a purchase; anything else is shown as a failure
// and leaves the page as it was.
TEST_F(StorePanelTest, ACheckoutIsAPurchaseOnlyWhenItsOrderNamesTheGame) {
    // Writes the complete reply body, so even a null order can be sent with status 200 and code
    // "0". "times" limits each answer to one use, which makes the double go through them in order.
    auto raw = [](Json data) { return Json{{"times", 1}, {"status", 200}, {"body", {{"code", "0"}, {"data", {{"addCartCheckout", data}}}}}}; };
    struct Case {
        Json entry;
        const char* why;
    } cases[] = {{raw(nullptr), "a null order"},
                 {raw(Json::array()), "an empty list"},
                 {raw({{"uuid", "o-1"}}), "an order without entries"},
                 {raw({{"uuid", "o-2"}, {"cart_checkout_store", Json::array()}}), "an order of no entries"},
                 {raw({{"uuid", "o-3"}, {"cart_checkout_store", Json::array({{{"store_id", 99}}})}}), "another game's order"},
                 {{{"times", 1}, {"error", "balance too low"}}, "a refusal"}};
    Json checkouts = Json::array();
    // The answers are in the order of the cases, so the nth purchase below receives the nth case's
    // reply.
    for (const auto& c : cases) checkouts.push_back(c.entry);
    // The cart already holds game 42, so buying goes straight to the checkout and needs no add.
    Open({{"findCartStore", Json::array({{{"when", {{"state", 1}}}, {"data", {{"list", Json::array()}}}},
                                         {{"data", {{"list", Json::array({{{"uuid", kCart}, {"store_id", 42}}})}}}}})},
          {"addCartCheckout", checkouts}});
    std::size_t sent = 0;
    for (const auto& c : cases) {
        ShowGame(42);
        Settle();
        // Closes the message of the round before; otherwise the check below could pass on an old
        // popup.
        page_->HideInfoPopup();
        page_->HUD_BuyBtn->Press();
        page_->BuyBtn->Press();
        Settle();
        // The log keeps growing over the rounds, so the expected count rises by one each time:
        // every round must really reach the checkout.
        EXPECT_EQ(double_->RequestsFor("addCartCheckout").size(), ++sent) << c.why;
        EXPECT_FALSE(page_->Bought) << c.why;
        EXPECT_TRUE(Shown(page_->InfoPopup.Get())) << c.why;
        EXPECT_TRUE(page_->Text_InfoPopUp->text.starts_with("Failed to purchase: ")) << c.why << ": " << page_->Text_InfoPopUp->text;
        EXPECT_TRUE(page_->HUD_BuyBtn->GetObject()->ActiveSelf()) << c.why;
        EXPECT_FALSE(page_->PlayBtn->GetObject()->ActiveSelf() || page_->DownloadBtn->GetObject()->ActiveSelf()) << c.why;
    }
    // The last case is the refusal, whose own text must reach the user after the general prefix.
    EXPECT_TRUE(page_->Text_InfoPopUp->text.ends_with("balance too low"));
}

// A game whose store id the page does not know sells, lists and downloads nothing: no request
// carries a made-up id and no bundle is named after one.
TEST_F(StorePanelTest, AnUnknownStoreIdIsRefused) {
    // The double would answer these queries, so an empty log below means that the page did not
    // ask.
    Open({{"findStoreAssetBundleUrl", Bundles("http://127.0.0.1:1/a.ab", "http://127.0.0.1:1/t.ab")},
          {"findCartStore", {{"data", {{"list", Json::array({{{"uuid", kCart}}})}}}}}});
    Json noId = Info(42, "en");
    noId.erase("store_id");
    // Three ways for the id to be unknown: it is absent, the records name 42 and 43, or the store
    // says 7 while its record says 42. The page must not pick one of the candidates; StoreId()
    // stays 0.
    struct Case {
        Json store;
        const char* why;
    } cases[] = {{{{"store_info", Json::array({noId})}, {"store_price", Prices(42, 1)}}, "a record without store_id"},
                 {{{"store_info", Json::array({Info(42, "en"), Info(43, "ja")})}, {"store_price", Prices(42, 1)}}, "records that differ"},
                 {{{"id", 7}, {"store_info", Json::array({Info(42, "en")})}, {"store_price", Prices(42, 1)}}, "another game's records"}};
    for (const auto& c : cases) {
        TestSupport::ConsoleCapture console;
        // The store still opens, so the user sees the page; what is refused is every action that
        // needs the id.
        ASSERT_TRUE(StorePanel::OpenStore(c.store, nullptr)) << c.why;
        Settle();
        EXPECT_EQ(page_->StoreId(), 0) << c.why;
        EXPECT_TRUE(console.Contains("store id of \"Game 42\" is unknown")) << c.why;
        page_->ShowInfoPopUp("");
        const std::vector<std::function<void()>> actions = {[&] { page_->AddCartStore(); }, [&] { page_->AddCartAndCheckOut(); },
                                                            [&] { page_->DownloadAssetBundle(); }, [&] { page_->AddWishList(); }};
        for (const auto& action : actions) {
            // Cleared before each action, because all four show the same sentence and an old one
            // would hide an action that says nothing.
            page_->Text_InfoPopUp->text.clear();
            action();
            EXPECT_EQ(page_->Text_InfoPopUp->text, "This game cannot be sold or downloaded: the store does not name it.") << c.why;
        }
        Settle();
        for (const char* field : {"addCartStore", "addCartCheckout", "findStoreAssetBundleUrl", "findStoreComment", "addWishlist"})
            EXPECT_TRUE(double_->RequestsFor(field).empty()) << c.why << ": " << field;
        EXPECT_FALSE(page_->Bought) << c.why;  // a cart entry without an id is not this game
        EXPECT_EQ(FolderFiles(), std::vector<std::string>{}) << c.why;
    }
    // The same records with one id open normally, with that id in every request.
    ASSERT_TRUE(StorePanel::OpenStore({{"id", 42}, {"store_info", Json::array({Info(42, "en"), Info(42, "ja")})}}, nullptr));
    Settle();
    EXPECT_EQ(page_->StoreId(), 42);
    // The log covers the whole test, so a count of one also confirms that the three refused stores
    // asked for nothing.
    EXPECT_EQ(double_->RequestsFor("findStoreAssetBundleUrl").size(), 1u);
}

// Reopened after its download ended while another screen was shown, the page shows the game as it
// is (installed: play), not the progress it last showed; a failed download says why and can be
// started again.
TEST_F(StorePanelTest, ThePageShowsTheDownloadAsItIs) {
    const std::string zip = (static_.Path() / "whole.ab").string();
    ZipFixture::WriteZip(zip, {{"Assets/AssetBundleResources/game.json", "{}"}, {"filler", std::string(400000, 't')}});
    const std::string bytes = TestSupport::ReadFile(zip);
    // Counts requests for /broken.ab alone, since the target is compared first. The first gets a
    // 404 and later ones get the whole bundle, which makes the retry at the end succeed.
    int served = 0;
    NetTest::LocalHttpServer server([&](const NetTest::ServerRequest& r) {
        NetTest::ServerResponse out;
        if (r.target == "/broken.ab" && served++ == 0) return NetTest::ServerResponse{404, "Not Found", {}, "gone"};
        out.body = bytes;
        // Only the trial of game 42 is held at a quarter.
        if (r.target == "/t.ab") out.holdAfter = bytes.size() / 4;
        return out;
    });
    // Game 42 gets the held trial address; the entry without "when" gives other games, here 43,
    // the address that fails once.
    Open({{"findStoreAssetBundleUrl", Json::array({{{"when", {{"id", 42}}}, {"data", Bundles(server.Url("/a.ab"), server.Url("/t.ab"))["data"]}},
                                                   {{"data", Bundles(server.Url("/a.ab"), server.Url("/broken.ab"))["data"]}}})},
          {"findCartStore", {{"data", {{"list", Json::array()}}}}}});
    ShowGame(42);
    Settle();
    page_->Btn_DownloadTrial->Press();
    // Also waits for a visible progress text, so there is something stale that the reopened page
    // has to remove.
    ASSERT_TRUE(FramesUntil([&] { return page_->DownloadABRequest && page_->DownloadABRequest->DownloadedBytes() == bytes.size() / 4 && !page_->Text_DownloadingTrial->text.empty(); }));
    auto* manager = AppScripts::PanelManager::Singleton();
    manager->ShowPanel(manager->HomePanel.Get());
    server.Release();
    ASSERT_TRUE(FramesUntil([&] { return fs::exists(CommonUtilities::BundlePath(42, true)); }));
    manager->ShowPanel(page_);
    // The labels and buttons are checked right after this call, before another frame, so opening
    // the game must itself bring them up to date.
    ShowGame(42);
    EXPECT_EQ(page_->Text_DownloadingTrial->text, "");
    EXPECT_EQ(page_->Text_DownloadBtnText->text, StorePanel::kDownloadText);
    EXPECT_TRUE(Shown(page_->Btn_TrialPlay.Get()));
    EXPECT_FALSE(Shown(page_->Btn_DownloadTrial.Get()));
    Settle();

    ShowGame(43);
    Settle();
    page_->Btn_DownloadTrial->Press();
    ASSERT_TRUE(FramesUntil([&] { return Shown(page_->InfoPopup.Get()); }));
    EXPECT_TRUE(page_->Text_InfoPopUp->text.starts_with("Download failed: ")) << page_->Text_InfoPopUp->text;
    // After a failure the page lets go of the request and shows the download button again, which
    // the second press below depends on.
    EXPECT_EQ(page_->DownloadABRequest, nullptr);
    EXPECT_EQ(page_->Text_DownloadingTrial->text, "");
    EXPECT_TRUE(Shown(page_->Btn_DownloadTrial.Get()));
    page_->HideInfoPopup();
    page_->Btn_DownloadTrial->Press();  // works again
    ASSERT_TRUE(FramesUntil([&] { return Shown(page_->Btn_TrialPlay.Get()); }));
    // The retry must not bring back the message of the failed attempt.
    EXPECT_FALSE(Shown(page_->InfoPopup.Get()));
    EXPECT_TRUE(CommonUtilities::CheckTrialInstalled(43));
}

// With the platform unreachable, an installed game still plays and the page says why it sells
// nothing; a game not installed cannot be bought and the failure is shown.
TEST_F(StorePanelTest, OfflineAnInstalledGameStillPlays) {
    Open({{"findCartStore", {{"data", {{"list", Json::array()}}}}}});
    fs::create_directories(Folder());
    TestSupport::WriteFile(CommonUtilities::BundlePath(42, false), "official");
    // Switched off after Open(), whose start requests still need the double.
    Engine::Application::SetInternetReachable(false);
    ShowGame(42);
    Settle();
    // The file on disk is enough to offer play; buying, cart and trial disappear because this game
    // is already installed.
    EXPECT_TRUE(Shown(page_->PlayBtn.Get()));
    EXPECT_FALSE(Shown(page_->HUD_BuyBtn.Get()));
    EXPECT_FALSE(Shown(page_->Btn_Cart.Get()));
    EXPECT_FALSE(Shown(page_->Obj_Trial.Get()));
    EXPECT_TRUE(Shown(page_->Text_StoreStatus.Get()));
    EXPECT_EQ(page_->Text_StoreStatus->text, StorePanel::kUnreachable);

    ShowGame(43);
    Settle();
    // Without a local file the buy button stays, together with the status line. Pressing it has to
    // end in a message rather than in silence.
    EXPECT_TRUE(Shown(page_->HUD_BuyBtn.Get()));
    EXPECT_TRUE(Shown(page_->Text_StoreStatus.Get()));
    page_->HUD_BuyBtn->Press();
    page_->BuyBtn->Press();
    Settle();
    EXPECT_TRUE(Shown(page_->InfoPopup.Get()));
    EXPECT_TRUE(page_->Text_InfoPopUp->text.starts_with("Failed to purchase: ")) << page_->Text_InfoPopUp->text;

    Engine::Application::SetInternetReachable(true);
    // The game is opened again with the connection back, and the status line must be gone after
    // the new replies.
    ShowGame(43);
    Settle();
    EXPECT_FALSE(Shown(page_->Text_StoreStatus.Get()));
}

// The launch message does not stay once the launch has ended, whichever way it ended.
TEST_F(StorePanelTest, TheLaunchMessageGoesWhenTheLaunchEnds) {
    Open({{"findCartStore", {{"data", {{"list", Json::array()}}}}}});
    TestSupport::WriteFile(static_.Path() / "game.json", "<html>not a game document</html>");
    fs::create_directories(Folder());
    // A readable zip with the game's document in its place, so the launch gets further than with
    // the damaged file tested earlier.
    ZipFixture::WriteZip(CommonUtilities::BundlePath(42, true), {{"Assets/AssetBundleResources/game.json", "{}"}});
    ShowGame(42);
    Settle();
    Engine::Ref<StorePanel> page(page_);  // gone with the scene when the player takes over
    page->LaunchGame(true);
    EXPECT_EQ(page->Text_InfoPopUp->text, "Launch Game 42");
    // A launch can end in three ways: the page is destroyed with its scene, it reports that it is
    // no longer launching, or the player has a bundle. `!page` comes first so that a destroyed
    // page is not dereferenced.
    ASSERT_TRUE(FramesUntil([&] { return !page || !page->Launching() || Render::RenderScene::bundle != nullptr; }));
    Frame();
    if (page) {
        // Fails only if the popup is open and still shows the launch text; an error message in its
        // place is a valid end.
        EXPECT_FALSE(Shown(page->InfoPopup.Get()) && page->Text_InfoPopUp->text == "Launch Game 42");
    }
}

}  // namespace
}  // namespace StoreTests

namespace StoreTests {
namespace {

// Escape closes the topmost thing a click could close, one at a time, then does what the screen's
// back control does; a tab screen with nothing open and a running payment's overlay stay.
TEST_F(StorePanelTest, EscapeClosesWhatIsOnTop) {
    Open({{"findCartStore", {{"data", {{"list", Json::array()}}}}}});
    auto* manager = AppScripts::PanelManager::Singleton();
    // Press and release get a frame each, so the next call counts as a new key press and not as a
    // key still held.
    auto escape = [&] {
        Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
        Frame();
        Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
        Frame();
    };
    ShowGame(42);
    // Names the screen to return to, which the last Escape on the page has to bring back.
    page_->LastPanel = manager->SearchPanel.Get();
    Settle();
    // The cases run in order on one page and build on each other. The first opens two popups and
    // closes the upper one; the second opens nothing and closes what the first left. `open_after`
    // names what must survive the key.
    struct Case {
        std::function<void()> open;
        std::vector<Engine::Object*> closed, open_after;
        const char* why;
    } cases[] = {
        {[&] { page_->ShowBuyingPopup(); page_->ShowInfoPopUp("hello"); },
         {page_->InfoPopup->GetObject()}, {page_->Bill_BotHUD.Get(), page_->BlockBase->GetObject()}, "the message over the buying popup"},
        {[] {}, {page_->Bill_BotHUD.Get(), page_->BlockBase->GetObject()}, {}, "then the buying popup"},
        {[&] { page_->ShowSupportedLan(); }, {page_->LanguageInfoPopup->GetObject(), page_->BlockBase->GetObject()}, {}, "the language list"},
        {[&] { page_->ShowLeaveCommentPanel(); }, {page_->LeaveCommentPopup->GetObject()}, {}, "the comment popup"},
        {[&] { page_->ShowInfoPopUp("alone"); }, {page_->InfoPopup->GetObject(), page_->BlockBase->GetObject()}, {}, "a message alone"},
    };
    for (const auto& c : cases) {
        c.open();
        escape();
        for (auto* o : c.closed) EXPECT_FALSE(o->ActiveSelf()) << c.why << ": " << o->Name();
        for (auto* o : c.open_after) EXPECT_TRUE(o->ActiveSelf()) << c.why << ": " << o->Name();
        EXPECT_TRUE(Shown(page_)) << c.why;
    }
    escape();  // nothing open: back to the screen that opened the page
    EXPECT_TRUE(Shown(manager->SearchPanel.Get()));
    EXPECT_FALSE(Shown(page_));

    manager->ShowPanel(manager->HomePanel.Get());
    escape();
    EXPECT_TRUE(Shown(manager->HomePanel.Get()));
    // A tab screen's message closes; with none, the screen stays.
    for (auto* screen : std::initializer_list<AppScripts::Panel*>{manager->CartPanel.Get(), manager->ProfilePanel.Get()}) {
        manager->ShowPanel(screen);
        Settle();
        // Looked up by name in each screen, because the loop holds the screens as plain panels.
        Engine::Object* block = screen->GetObject()->FindChild("BlockBase");
        ASSERT_NE(block, nullptr) << screen->Name();
        // The message is opened through the concrete panel, since the loop variable has the base
        // type.
        if (screen == manager->CartPanel.Get()) manager->CartPanel->ShowInfoPopUp("hello");
        else manager->ProfilePanel->ShowInfoPopUp("hello");
        ASSERT_TRUE(block->ActiveSelf()) << screen->Name();
        escape();
        EXPECT_FALSE(block->ActiveSelf()) << screen->Name();
        // With the message gone, a second Escape has nothing left to close and must not leave the
        // tab.
        escape();
        EXPECT_TRUE(Shown(screen)) << screen->Name();
    }
    // The sign-up screen is no tab: with nothing open, Escape goes back to the login screen.
    manager->ShowPanel(manager->SignUpPanel.Get());
    escape();
    EXPECT_TRUE(Shown(manager->LoginPanel.Get()));
    manager->ShowPanel(manager->AddCreditPanel.Get());
    Settle();
    // Switched on by hand to look like a running payment, so no real one is needed. Escape must
    // neither hide this overlay nor leave the screen beneath it.
    manager->AddCreditPanel->LoadingBase->SetActive(true);
    escape();
    EXPECT_TRUE(Shown(manager->AddCreditPanel.Get()));
    EXPECT_TRUE(manager->AddCreditPanel->LoadingBase->ActiveSelf());
}

}  // namespace
}  // namespace StoreTests
