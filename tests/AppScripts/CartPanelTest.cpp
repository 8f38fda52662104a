// The cart and collection screen and the store cards' controls against the platform double.
#include <filesystem>

#include "tests/AppScripts/StoreFixture.h"

#include "AppScripts/CartPanel.h"
#include "AppScripts/HomePanel.h"
#include "AppScripts/SearchPanel.h"
#include "Engine/IO/Preferences.h"
#include "Engine/Net/HttpRequest.h"
#include "tests/Engine/IO/ZipFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace StoreTests {
namespace {

using namespace AppScripts;
namespace fs = std::filesystem;

// A store record whose name follows from its id: Store(7, 10) is called "G7" and costs 10. The
// section test checks the cards' texts against these names.
Json Store(int id, int price) {
    return {{"id", id},
            {"support_platform", {"web"}},
            {"store_info",
             {{{"store_id", id},
               {"language", "default"},
               {"name", "G" + std::to_string(id)},
               {"introduction", "i"},
               {"data", {{"cover", "/none.png"}}}}}},
            {"store_price", {{{"korvcent", price}}}}};
}

// The uuid identifies the entry and the id the game. Checkout sends uuids, as in ["c1","c3"],
// while a card's object is named after the store id, as in "Cart:1". The same shape serves as a
// row of findStoreOrder.
Json CartEntry(const std::string& uuid, int id, int price) {
    return {{"uuid", uuid}, {"store_id", id}, {"store", Store(id, price)}};
}

// The official and the trial app carry the same address, so the path a server receives does not
// show which of the two was chosen.
Json Bundles(const std::string& official) {
    return {{"data", Json::array({{{"id", 1}, {"os", "android"}, {"official_app", {{"url", official}}},
                                   {"trial_app", {{"url", official}}}}})}};
}

class CartPanelTest : public StoreTest {
protected:
    // The home page's state is static and would carry over into the next test, so it is reset
    // before the base class tears down.
    void TearDown() override {
        HomePanel::ResetState();
        StoreTest::TearDown();
    }
    // Brings the cart up for a user with the given balance. None of the replies passed in contains
    // "me", so the user is set by hand, and it must be set before the panel is shown because the
    // cart's requests need one. A failed ASSERT in here ends only this helper, not the test that
    // called it.
    void Open(const Json& ops, float balance) {
        StartDouble({{"operations", ops}});
        SignedIn("tok", "ref", 10);
        LoadMobile();
        CommonUtilities::korvantaUser = KorvantaUser{"u1", balance, "zh-TW"};
        manager_ = PanelManager::Singleton();
        ASSERT_TRUE(manager_ && manager_->CartPanel);
        cart_ = manager_->CartPanel.Get();
        manager_->ShowPanel(cart_);
        Frame();
        Settle();
        // The cards are built over several frames after the reply has arrived, so CartResult is
        // complete only once this flag has dropped.
        FramesUntil([&] { return !cart_->CreatingContents; });
    }
    std::size_t Requests(const char* field) const { return double_->RequestsFor(field).size(); }
    static bool Shown(const Engine::Object* o) { return o && o->ActiveInHierarchy(); }
    template <class T>
    static bool Shown(const Engine::Ref<T>& c) {
        // A Ref to an Object is asked directly, one to a component through the object it sits on.
        // The branch has to be constexpr so that only the one that fits T is compiled.
        if constexpr (std::is_same_v<T, Engine::Object>) return c && c->ActiveInHierarchy();
        else return c && c->GetObject()->ActiveInHierarchy();
    }

    // Plain pointers into the loaded scene, set anew by each call of Open; those from an earlier
    // call must not be used after it.
    PanelManager* manager_ = nullptr;
    CartPanel* cart_ = nullptr;
};

// The prices add up to 100 + 250 + 50 = 400, the balance the selection test starts with. The list
// answers only requests with state 0.
Json CartOps() {
    return {{"findCartStore",
             {{"when", {{"state", 0}}},
              {"data", {{"list", Json::array({CartEntry("c1", 1, 100), CartEntry("c2", 2, 250), CartEntry("c3", 3, 50)})}}}}},
            {"addCartCheckout", {{"data", {{"uuid", "o1"}}}}}};
}

TEST_F(CartPanelTest, SelectionTotalledAgainstTheBalance) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    Open(CartOps(), 400);
    ASSERT_EQ(cart_->CartResult.size(), 3u);
    EXPECT_EQ(cart_->CartResult[0]->GetObject()->Name(), "Cart:1");
    EXPECT_FALSE(Shown(cart_->Bot_HUD));
    for (auto& card : cart_->CartResult) card->IsSelectedToggle->OnClicked();
    EXPECT_TRUE(Shown(cart_->Bot_HUD));
    EXPECT_EQ(cart_->Text_SelectedCount->text, "已選 3 樣商品");
    EXPECT_EQ(cart_->Text_TotalPrice->text, "400");
    EXPECT_TRUE(Shown(cart_->Button_Purchase));  // an exact balance buys
    EXPECT_FALSE(Shown(cart_->Button_Deposit));
    // The balance is written straight into the static user, which the screen does not notice, so
    // UpdateHUD is called by hand. With 399 against a total of 400 the deposit button replaces the
    // purchase button.
    CommonUtilities::korvantaUser->Balance = 399;
    cart_->UpdateHUD();
    EXPECT_TRUE(Shown(cart_->Button_Deposit));
    EXPECT_FALSE(Shown(cart_->Button_Purchase));

    cart_->CartResult[1]->IsSelectedToggle->OnClicked();  // the two left: 150
    cart_->AddCartCheckOut();
    Settle();
    const auto checkout = double_->RequestsFor("addCartCheckout");
    ASSERT_EQ(checkout.size(), 1u);
    // Searching the dumped body finds the list wherever it is nested, and also fixes its order and
    // that the unselected "c2" is not in it.
    EXPECT_NE(checkout[0]["body"].dump().find(R"(["c1","c3"])"), std::string::npos) << checkout[0]["body"].dump();
    EXPECT_EQ(Requests("findCartStore"), 2u);  // bought: rebuilt

    // The rebuild replaces the cards, so the clicks below must wait for the new ones. The first
    // loop selects all three and the second unselects them again.
    FramesUntil([&] { return !cart_->CreatingContents; });
    for (auto& card : cart_->CartResult) card->IsSelectedToggle->OnClicked();
    for (auto& card : cart_->CartResult) card->IsSelectedToggle->OnClicked();
    EXPECT_FALSE(Shown(cart_->Bot_HUD));  // the last one unselected
}

TEST_F(CartPanelTest, FailedDeleteStillRebuildsAndHidingClearsTheSwitchFlag) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    Json ops = CartOps();
    // The first delete succeeds once and later ones are refused. With three cards selected, c1 is
    // deleted, c2 is refused and c3 is never sent, which makes the two requests counted below.
    ops["delCartStore"] = Json::array({{{"times", 1}, {"data", {{"uuid", "c1"}}}}, {{"error", "refused"}, {"code", 7}}});
    Open(ops, 1000);
    for (auto& card : cart_->CartResult) card->IsSelectedToggle->OnClicked();
    cart_->DelCartStore();
    Settle();
    EXPECT_EQ(Requests("delCartStore"), 2u);   // the refusal ends the loop
    EXPECT_EQ(Requests("findCartStore"), 2u);  // and the list is still read again
    EXPECT_EQ(cart_->Text_InfoPopUp->text, "Delete from cart Success");
    FramesUntil([&] { return !cart_->CreatingContents; });
    // The double still lists all three entries after the delete, so three cards are right. The
    // container has two children besides the cards; cards left over from the first build would
    // raise the count above 2 + 3.
    EXPECT_EQ(cart_->CartResult.size(), 3u);  // one rebuild's cards only
    EXPECT_EQ(cart_->GetObject()->FindChild("Scroll/Container")->ChildCount(), 2u + 3u);

    cart_->SetShowBought(true);
    EXPECT_TRUE(cart_->CreatingContents);
    cart_->SetShowBought(false);  // ignored while the first rebuild runs
    EXPECT_TRUE(cart_->ShowBought);
    // Hiding the panel stops the rebuild before it can drop CreatingContents itself. If hiding did
    // not clear the flag, the later SetShowBought(false) would be ignored like the one above, and
    // the screen would stay on the collection.
    cart_->GetObject()->SetActive(false);  // hidden mid-rebuild
    Settle();
    cart_->GetObject()->SetActive(true);
    cart_->SetShowBought(false);
    EXPECT_FALSE(cart_->ShowBought);
}

// The collection's save control downloads the official bundle; play shows only once the file is
// in place, and uninstalling moves the card back.
TEST_F(CartPanelTest, CollectionSaveDownloadsAndPlayShowsOnlyWhenInstalled) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    NetTest::LocalHttpServer server([](const NetTest::ServerRequest& r) {
        NetTest::ServerResponse out;
        out.body = ZipFixture::BundleBytes();
        if (r.target != "/7.ab") out = {404, "Not Found", {}, "no such bundle"};
        return out;
    });
    struct Case {
        const char* path;
        bool installed;
    } cases[] = {{"/7.ab", true}, {"/missing.ab", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Both rows use store 7, and files and preferences outlive a scene load, so a leftover
        // from the first row could make the failing one look installed.
        fs::remove_all(CommonUtilities::AssetBundlesFolder());
        Engine::Preferences::DeleteAll();
        Open({{"findStoreOrder", {{"data", {{"list", Json::array({CartEntry("o7", 7, 10)})}}}}},
              {"findStoreAssetBundleUrl", Bundles(server.Url(c.path))}},
             0);
        cart_->SetShowBought(true);
        Settle();
        ASSERT_TRUE(FramesUntil([&] { return !cart_->CreatingContents; }));
        ASSERT_EQ(cart_->CartResult.size(), 1u);
        SearchContent* card = cart_->CartResult[0].Get();
        // The bundle's address arrives by a request of its own after the card exists, and the save
        // control needs it.
        ASSERT_TRUE(FramesUntil([&] { return card->BundleUrlData.has_value(); }));
        EXPECT_EQ(card->GetObject()->Parent(), cart_->InstallableSection.Get());
        EXPECT_TRUE(Shown(card->Btn_Save));
        EXPECT_FALSE(Shown(card->Btn_Play));

        // The Ref turns false once its card is destroyed, which is how a rebuild is recognised
        // below. The plain pointer gives no such sign and must not be used after a rebuild.
        const Engine::Ref<SearchContent> before(card);
        const int served = server.RequestCount();
        card->Btn_Save->onClick.Invoke();
        // The order of the two waits matters: DownloadRequests is also empty before the download
        // has started, so waiting for it alone could pass at once. The server is shared by both
        // rows, hence the comparison with the earlier count instead of a fixed number.
        ASSERT_TRUE(FramesUntil([&] { return server.RequestCount() > served; }));  // the bundle was asked for
        ASSERT_TRUE(FramesUntil([&] { return CommonUtilities::DownloadRequests.empty(); }));
        Settle();
        // A finished download rebuilds the screen; a failed one leaves the card and says why.
        if (c.installed) EXPECT_TRUE(FramesUntil([&] { return !before && cart_->CartResult.size() == 1u; }));
        else EXPECT_TRUE(before);
        EXPECT_EQ(Shown(cart_->InfoPopup), !c.installed);
        if (!c.installed) {
            EXPECT_FALSE(cart_->Text_InfoPopUp->text.empty());
        }
        // The file on disk, the stored id list, the controls and the section must all tell the
        // same story, installed or not.
        EXPECT_EQ(fs::exists(CommonUtilities::BundlePath(7, false)), c.installed);
        EXPECT_EQ(Engine::Preferences::GetIntArray("InstalledGameStoreIDs") == std::vector<int>{7}, c.installed);
        ASSERT_EQ(cart_->CartResult.size(), 1u);
        // Fetched again, because a successful download has replaced the card.
        card = cart_->CartResult[0].Get();
        EXPECT_EQ(Shown(card->Btn_Play), c.installed);
        EXPECT_EQ(Shown(card->Btn_Save), !c.installed);
        EXPECT_EQ(card->GetObject()->Parent() == cart_->InstalledSection.Get(), c.installed);
        if (!c.installed) continue;

        const Engine::Ref<SearchContent> installed(card);
        card->IsSelectedToggle->OnClicked();
        cart_->UnistallStore();
        Settle();
        ASSERT_TRUE(FramesUntil([&] { return !installed && cart_->CartResult.size() == 1u; }));
        EXPECT_FALSE(fs::exists(CommonUtilities::BundlePath(7, false)));
        EXPECT_TRUE(Engine::Preferences::GetIntArray("InstalledGameStoreIDs").empty());
        ASSERT_EQ(cart_->CartResult.size(), 1u);
        EXPECT_EQ(cart_->CartResult[0]->GetObject()->Parent(), cart_->InstallableSection.Get());
    }
}

// The collection's sections size a card's introduction after its controls are chosen: installed
// 480 x 180, installable 670 x 180, each card with its name from the store info.
TEST_F(CartPanelTest, CollectionSectionsSizeTheIntroduction) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    fs::create_directories(CommonUtilities::AssetBundlesFolder());
    // A file at the bundle's path is enough to count as installed; its content is not read here.
    // Store 1 gets one and store 2 does not, so the two cards land in different sections.
    TestSupport::WriteFile(CommonUtilities::BundlePath(1, false), "x");
    Open({{"findStoreOrder", {{"data", {{"list", Json::array({CartEntry("o1", 1, 10), CartEntry("o2", 2, 10)})}}}}}}, 0);
    cart_->SetShowBought(true);
    Settle();
    ASSERT_TRUE(FramesUntil([&] { return !cart_->CreatingContents; }));
    ASSERT_EQ(cart_->CartResult.size(), 2u);
    struct Row {
        Engine::Object* section;
        Engine::Vector2 size;
        const char* name;
    } rows[] = {{cart_->InstalledSection.Get(), {480, 180}, "G1"}, {cart_->InstallableSection.Get(), {670, 180}, "G2"}};
    for (std::size_t i = 0; i < 2; ++i) {
        SearchContent* card = cart_->CartResult[i].Get();
        EXPECT_EQ(card->GetObject()->Parent(), rows[i].section) << i;
        EXPECT_EQ(card->Text_Sub->Transform().sizeDelta, rows[i].size) << i;
        EXPECT_EQ(card->Text_Main->text, rows[i].name) << i;
        EXPECT_FALSE(card->LabelContainer->ActiveSelf()) << i;
    }
}

TEST_F(CartPanelTest, SearchCardControlsOwnedThenInCart) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    fs::create_directories(CommonUtilities::AssetBundlesFolder());
    TestSupport::WriteFile(CommonUtilities::BundlePath(1, false), "x");
    auto ids = [](std::vector<int> v) {
        Json list = Json::array();
        for (int id : v) list.push_back({{"store_id", id}});
        return Json{{"data", {{"list", list}}}};
    };
    // The same operation is asked twice with different states: 1 for what is bought and 0 for what
    // is in the cart. Store 3 is in both lists, to show which of the two decides.
    Json bought = ids({1, 2, 3});
    bought["when"] = {{"state", 1}};
    Json inCart = ids({3});
    inCart["when"] = {{"state", 0}};
    Json ops = {{"findStore", {{"data", {{"list", Json::array({Store(1, 1), Store(2, 1), Store(3, 1), Store(4, 1)})}}}}},
                {"findCartStore", Json::array({bought, inCart})}};
    Open(ops, 0);
    SearchPanel* search = manager_->SearchPanel.Get();
    manager_->ShowPanel(search);
    Frame();
    search->OnSubmit();
    Settle();
    ASSERT_EQ(search->SearchedResult.size(), 4u);
    // One digit per control, in the order save, cart, play, go to cart: "0010" means that only
    // play is shown. Comparing the whole string also catches a second control left visible.
    auto controls = [](SearchContent* c) {
        std::string out;
        for (auto* b : {&c->Btn_Save, &c->Btn_Cart, &c->Btn_Play, &c->Btn_GotoCart})
            out += Shown(*b) ? "1" : "0";
        return out;
    };
    EXPECT_EQ(controls(search->SearchedResult[0].Get()), "0010");  // owned, installed: play
    EXPECT_EQ(controls(search->SearchedResult[1].Get()), "1000");  // owned, not downloaded: save
    EXPECT_EQ(controls(search->SearchedResult[2].Get()), "0001");  // in the cart wins
    EXPECT_EQ(controls(search->SearchedResult[3].Get()), "0100");  // the template's
}

}  // namespace
}  // namespace StoreTests

namespace StoreTests {
namespace {

// An owned game's save control on a search card downloads the official bundle with a progress
// display; play shows only once the file is in place.
TEST_F(CartPanelTest, SearchCardSaveShowsPlayOnlyOnceTheBundleIsInstalled) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    // Kept outside the handler, which captures it by reference, because the file on disk is
    // compared with it at the end.
    const std::string bytes = ZipFixture::BundleBytes(200000);
    NetTest::LocalHttpServer server([&](const NetTest::ServerRequest&) {
        NetTest::ServerResponse out;
        out.body = bytes;
        // The server stops after half of the body until Release is called, so the checks in the
        // middle run against a download that is certain to be unfinished.
        out.holdAfter = bytes.size() / 2;
        return out;
    });
    Json bought = {{"when", {{"state", 1}}}, {"data", {{"list", Json::array({{{"store_id", 5}}})}}}};
    Open({{"findStore", {{"data", {{"list", Json::array({Store(5, 1)})}}}}},
          {"findCartStore", Json::array({bought, {{"data", {{"list", Json::array()}}}}})},
          {"addCartStore", {{"data", {{"uuid", "c5"}}}}},
          {"findStoreAssetBundleUrl", Bundles(server.Url("/5.ab"))}},
         0);
    SearchPanel* search = manager_->SearchPanel.Get();
    manager_->ShowPanel(search);
    Frame();
    search->OnSubmit();
    Settle();
    ASSERT_EQ(search->SearchedResult.size(), 1u);
    SearchContent* card = search->SearchedResult[0].Get();
    ASSERT_TRUE(FramesUntil([&] { return card->BundleUrlData.has_value(); }));
    EXPECT_TRUE(Shown(card->Btn_Save));

    card->Btn_Save->onClick.Invoke();
    // The exact comparison is dependable because the server holds at that byte: 100% cannot be
    // reached, and half of the bytes gives the "50.0%" checked below.
    ASSERT_TRUE(FramesUntil([&] {
        return card->DownloadABRequest && card->DownloadABRequest->DownloadedBytes() == bytes.size() / 2;
    }));
    // One more frame lets the card write the progress it has reached into its text.
    Frame();
    EXPECT_EQ(card->Text_Downloading->text, "50.0%");
    EXPECT_TRUE(Shown(card->Text_Downloading));
    EXPECT_FALSE(Shown(card->Btn_Play));  // nothing to play yet
    EXPECT_FALSE(card->Installed);
    // A half-finished download must not count as installed, or play would be offered for an
    // incomplete bundle.
    EXPECT_FALSE(CommonUtilities::CheckInstalled(5));

    server.Release();
    // The request being cleared marks the end of the download. By then the file, the controls and
    // the id list must already be in place, as no further frames are run before they are checked.
    ASSERT_TRUE(FramesUntil([&] { return card->DownloadABRequest == nullptr; }));
    EXPECT_EQ(TestSupport::ReadFile(CommonUtilities::BundlePath(5, false)), bytes);
    EXPECT_TRUE(Shown(card->Btn_Play));
    EXPECT_FALSE(Shown(card->Btn_Save));
    EXPECT_FALSE(Shown(card->Text_Downloading));
    EXPECT_EQ(Engine::Preferences::GetIntArray("InstalledGameStoreIDs"), std::vector<int>{5});
}

}  // namespace
}  // namespace StoreTests
