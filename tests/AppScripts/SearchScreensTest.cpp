// The search and news screens of the "Mobile" scene against the platform double.
#include "tests/AppScripts/StoreFixture.h"

#include "AppScripts/CartPanel.h"
#include "AppScripts/HomePanel.h"
#include "AppScripts/NewsPanel.h"
#include "AppScripts/SearchPanel.h"
#include "AppScripts/StorePanel.h"

namespace StoreTests {
namespace {

using namespace AppScripts;

// The number of pieces is the number of spaces plus one: "a  b" has two spaces and gives three. An
// empty field therefore still gives one keyword, the empty one.
TEST(SearchKeywordsTest, SplitsAtEverySpaceKeepingEmptyPieces) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SearchPanel::Keywords("a  b"), (V{"a", "", "b"}));
    EXPECT_EQ(SearchPanel::Keywords(""), (V{""}));
    EXPECT_EQ(SearchPanel::Keywords("one"), (V{"one"}));
    EXPECT_EQ(SearchPanel::Keywords(" x "), (V{"", "x", ""}));
}

// A store as the platform sends it: the texts at the top of the store info, only the cover under
// "data".
Json StoreEntry(int id, const std::string& name, Json labels = Json::array()) {
    // The store info and the price are lists, here with one element each. The price of 25 and the
    // platforms "web" and "ios" come back as the card's price text and platform icons.
    return {{"id", id},
            {"support_platform", {"web", "ios"}},
            {"store_info",
             {{{"store_id", id},
               {"language", "default"},
               {"name", name},
               {"introduction", "Intro"},
               {"labels", labels},
               {"data", {{"cover", "/static/none.png"}}}}}},
            {"store_price", {{{"korvcent", 25}}}}};
}

Json Fixture() {
    // The list holds a bare entry with id 4 before this store, to show that an entry without store
    // info is skipped and doesn't stop the ones after it. Four labels are enough to see the
    // colours start over.
    const Json store = StoreEntry(5, "Five", {"l0", "l1", "l2", "l3"});
    return {{"operations",
             {{"findStore", {{"data", {{"list", Json::array({{{"id", 4}}, store})}}}}},
              {"findArticle",
               {{"data",
                 {{"list", Json::array({{{"uuid", "n1"}, {"headline", "H"}, {"text", "T"},
                                         {"created_at", "2026-12-28T10:00:00Z"}}})}}}}}}}};
}

class SearchScreensTest : public StoreTest {
protected:
    // The state HomePanel keeps is cleared after each test, so that nothing left there reaches the
    // next one.
    void TearDown() override {
        HomePanel::ResetState();
        StoreTest::TearDown();
    }
    // The double and the tokens are in place before the scene loads, so whatever the scene asks
    // for on starting is answered. The tokens are stored in both cases; signedIn decides only
    // whether there is a user, who is static and so must be cleared explicitly. Gives null when
    // the scene has no search panel.
    SearchPanel* OpenSearch(const Json& fixture, bool signedIn = true) {
        StartDouble(fixture);
        SignedIn("tok", "ref", 10);
        LoadMobile();
        if (signedIn) CommonUtilities::korvantaUser = KorvantaUser{"u1", 0, "zh-TW"};
        else CommonUtilities::korvantaUser.reset();
        PanelManager* manager = PanelManager::Singleton();
        if (!manager || !manager->SearchPanel) return nullptr;
        manager->ShowPanel(manager->SearchPanel.Get());
        Frame();
        return manager->SearchPanel.Get();
    }
    // One digit for each button, in the order save, cart, play, go to cart. "1000" is a card that
    // offers only saving. A missing button counts as 0, and so does one whose parent is hidden.
    static std::string Controls(SearchContent* c) {
        std::string out;
        for (auto* b : {&c->Btn_Save, &c->Btn_Cart, &c->Btn_Play, &c->Btn_GotoCart})
            out += *b && (*b)->GetObject()->ActiveInHierarchy() ? "1" : "0";
        return out;
    }
};

TEST_F(SearchScreensTest, KeywordSearchesMakeCardsAndRows) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    StartDouble(Fixture());
    SignedIn("tok", "ref", 10);
    LoadMobile();
    PanelManager* manager = PanelManager::Singleton();
    ASSERT_TRUE(manager && manager->SearchPanel && manager->NewsPanel);
    SearchPanel* search = manager->SearchPanel.Get();
    manager->ShowPanel(search);
    Frame();
    ASSERT_TRUE(search->Text_SearchKeyword);
    // The two spaces carry the empty middle keyword through the screen and into the request.
    search->Text_SearchKeyword->SetText("a  b");
    search->OnSubmit();
    Settle();
    const auto requests = double_->RequestsFor("findStore");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["body"]["variables"]["keywords"], Json({"a", "", "b"}));
    ASSERT_EQ(search->SearchedResult.size(), 1u);  // the store without texts is left out
    SearchContent* card = search->SearchedResult[0].Get();
    EXPECT_EQ(card->GetObject()->Name(), "Card:5");
    EXPECT_EQ(card->Text_Main->text, "Five");
    EXPECT_EQ(card->Text_Sub->text, "Intro");
    EXPECT_EQ(card->Text_Price->text, "25");
    std::vector<bool> icons;
    for (auto& icon : card->AvailablePlatforms) icons.push_back(icon->GetObject()->ActiveSelf());
    // Of the four icons the first and the third are lit, for the two platforms the store lists.
    EXPECT_EQ(icons, (std::vector<bool>{true, false, true, false}));
    ASSERT_EQ(card->LabelContainer->ChildCount(), 4u);
    auto labelColor = [&](int k) {
        return card->LabelContainer->GetChild(k)->GetComponentInChildren<Engine::UI::Label>(true)->color;
    };
    // The fourth label has the first colour again and the second label the second, as with three
    // colours in turn: 3 mod 3 is 0 and 1 mod 3 is 1.
    EXPECT_EQ(labelColor(3), search->LabelColors[0]);
    EXPECT_EQ(labelColor(1), search->LabelColors[1]);

    // Pressing the card opens the page of its own store, and the page remembers the search screen
    // as the one it was opened from.
    card->GetObject()->GetComponent<Engine::UI::Button>()->onClick.Invoke();
    EXPECT_EQ(manager->StorePanel->StoreId(), 5);
    EXPECT_EQ(manager->StorePanel->LastPanel.Get(), search);

    NewsPanel* news = manager->NewsPanel.Get();
    manager->ShowPanel(news);
    Frame();
    news->Text_SearchKeyword->SetText("x");
    news->OnSubmit();
    Settle();
    ASSERT_EQ(news->ArticleResult.size(), 1u);
    EXPECT_EQ(news->ArticleResult[0]->Text_Title->text, "H");
    EXPECT_EQ(news->ArticleResult[0]->Text_Description->text, "T");
    EXPECT_EQ(double_->RequestsFor("findArticle")[0]["body"]["variables"]["keywords"], Json({"x"}));
}

// A card offers an action only once both of the user's lists have answered: without them an owned
// game could be offered for the cart. Failures show in the screen's popup.
TEST_F(SearchScreensTest, ActionsWaitForTheUsersListsAndFailuresShowInThePopup) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    const Json stores = {{"data", {{"list", Json::array({StoreEntry(5, "Five"), StoreEntry(6, "Six")})}}}};
    // This entry answers only a request with state 1. The cart's request falls through to the
    // entry after it, so the two lists can be answered differently although they share one
    // operation.
    const Json bought = {{"when", {{"state", 1}}}, {"data", {{"list", Json::array({{{"store_id", 5}}})}}}};
    const Json none = {{"data", {{"list", Json::array()}}}};
    const Json boughtRefused = {{"when", {{"state", 1}}}, {"error", "LIST_REFUSED"}};
    const Json searchRefused = {{"error", "SEARCH_DOWN"}};
    // Traced for the first row: store 5 is in the bought list, so its card shows only the save
    // button ("1000"); store 6 is in neither list and shows only the cart button ("0100"). When
    // the bought list is refused, the second list is not requested, hence 1 request, and no card
    // offers anything.
    struct Case {
        const char* why;
        Json findStore, findCartStore;
        bool signedIn;
        std::size_t cards, listRequests;
        const char* five;  // save, cart, play, go to cart
        const char* six;
        const char* popup;  // a part of the popup's text; "" when it stays hidden
    } cases[] = {
        {"both lists known", stores, Json::array({bought, none}), true, 2, 2, "1000", "0100", ""},
        {"the bought list refused", stores, Json::array({boughtRefused, none}), true, 2, 1, "0000", "0000", "LIST_REFUSED"},
        {"nobody signed in", stores, Json::array({bought, none}), false, 2, 0, "0000", "0000", ""},
        {"the search refused", searchRefused, none, true, 0, 0, "", "", "SEARCH_DOWN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SearchPanel* search = OpenSearch({{"operations", {{"findStore", c.findStore}, {"findCartStore", c.findCartStore}}}},
                                         c.signedIn);
        ASSERT_NE(search, nullptr);
        search->OnSubmit();
        Settle();
        EXPECT_EQ(double_->RequestsFor("findCartStore").size(), c.listRequests);
        ASSERT_EQ(search->SearchedResult.size(), c.cards);
        // A refused search leaves no cards, so there are none to read.
        if (c.cards) {
            EXPECT_EQ(Controls(search->SearchedResult[0].Get()), c.five);
            EXPECT_EQ(Controls(search->SearchedResult[1].Get()), c.six);
        }
        ASSERT_TRUE(search->BlockBase && search->Text_InfoPopUp);
        // The first character decides: an empty text means that the popup must stay hidden.
        EXPECT_EQ(search->BlockBase->ActiveSelf(), *c.popup != 0);
        if (*c.popup) {
            EXPECT_NE(search->Text_InfoPopUp->text.find(c.popup), std::string::npos) << search->Text_InfoPopUp->text;
        }
    }
}

// A label of a card opens the search screen with the label as the keywords; the screen wires its
// input and button once, however it was first reached, so each press sends one search.
TEST_F(SearchScreensTest, ALabelSearchWiresTheScreenOnce) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    // The label is on the store in the cart, while the store the search finds has none. The
    // keyword in the request can therefore only come from the pressed label.
    const Json entry = {{"uuid", "c5"}, {"store_id", 5}, {"store", StoreEntry(5, "Five", {"mystery"})}};
    StartDouble({{"operations",
                  {{"findCartStore", {{"data", {{"list", Json::array({entry})}}}}},
                   {"findStore", {{"data", {{"list", Json::array({StoreEntry(5, "Five")})}}}}}}}});
    SignedIn("tok", "ref", 10);
    LoadMobile();
    // The cart belongs to a user, so one is set before the panel is shown and fills itself.
    CommonUtilities::korvantaUser = KorvantaUser{"u1", 0, "zh-TW"};
    PanelManager* manager = PanelManager::Singleton();
    manager->ShowPanel(manager->CartPanel.Get());
    Frame();
    Settle();
    ASSERT_EQ(manager->CartPanel->CartResult.size(), 1u);
    SearchContent* card = manager->CartPanel->CartResult[0].Get();
    Frame();
    ASSERT_EQ(card->LabelContainer->ChildCount(), 1u);
    card->LabelContainer->GetChild(0)->GetComponent<Engine::UI::Button>()->onClick.Invoke();
    Settle();
    SearchPanel* search = manager->SearchPanel.Get();
    EXPECT_TRUE(search->GetObject()->ActiveSelf());
    auto searches = [&] { return double_->RequestsFor("findStore"); };
    ASSERT_EQ(searches().size(), 1u);
    EXPECT_EQ(searches()[0]["body"]["variables"]["keywords"], Json({"mystery"}));
    search->GetObject()->FindChild("Button_Search")->GetComponent<Engine::UI::Button>()->onClick.Invoke();
    Settle();
    // One search from the label and one from the button make 2. A button wired twice would send
    // two for its press and bring the count to 3.
    EXPECT_EQ(searches().size(), 2u);
    // The second search replaces the cards of the first; added to them, they would be 2.
    ASSERT_EQ(search->SearchedResult.size(), 1u);
    EXPECT_EQ(search->SearchedResult[0]->Text_Main->text, "Five");
}

}  // namespace
}  // namespace StoreTests
