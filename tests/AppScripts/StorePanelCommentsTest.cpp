// The store page's rating labels and wish list against the platform double.
#include "tests/AppScripts/StoreFixture.h"

#include "AppScripts/StorePanel.h"
#include "Engine/IO/Preferences.h"

namespace StoreTests {
namespace {

using namespace AppScripts;

// Builds the smallest record the tests feed to StoreInfo::ListFromJson. Texts derive from the
// argument, so Info(7) gives uuid "info-7" and name "Game 7", while "id" stays 1 and store_id
// tells the games apart.
Json Info(int storeId) {
    return {{"id", 1}, {"uuid", "info-" + std::to_string(storeId)}, {"store_id", storeId}, {"language", "zh_tw"},
            {"name", "Game " + std::to_string(storeId)}, {"labels", Json::array()}};
}

class StorePanelCommentsTest : public StoreTest {
protected:
    // Hides the base version, so it has to call it: without that call loop_ stays empty and
    // LoadMobile() would have no loop to run a frame on.
    void SetUp() override {
        StoreTest::SetUp();
        KORV_REQUIRE_PLATFORM_DOUBLE();
    }
    // Merges the two wish list answers into `ops`, replacing entries of the same name. The order
    // matters: StartDouble writes the settings and resets the request state, and the credentials
    // are stored before the scene sends its start requests. A failed ASSERT leaves this helper
    // alone, not the calling test.
    void Open(Json ops = Json::object()) {
        const Json entry = {{"uuid", "w-9"}, {"store_id", 7}, {"memo", nullptr}, {"created_at", "2026-12-29T21:00:00Z"}};
        ops["addWishlist"] = {{"data", entry}};
        ops["delWishlist"] = {{"data", true}};
        StartDouble({{"operations", ops}});
        // The stored timestamp becomes kNow - 60. As the request clock is fixed at kNow, the token
        // is 60 seconds old in every run.
        SignedIn("tok-1", "ref-1", 60);
        LoadMobile();
        // "u-1" is also the writer of comment "c-8" below, which is how the page can tell that
        // comment as the user's own.
        CommonUtilities::korvantaUser = KorvantaUser{"u-1", 100, "zh-TW"};
        page_ = StorePanel::Singleton();
        ASSERT_NE(page_, nullptr);
        PanelManager::Show(page_);
    }
    // Hands the parsed record straight to the page, without prices.
    void ShowGame(int storeId) { page_->ApplyStoreInfo(StoreInfo::ListFromJson(Json::array({Info(storeId)}))); }
    // The page of `storeId` with its prices, which loads the comments.
    void ShowPricedGame(int storeId) {
        ShowGame(storeId);
        page_->ApplyStorePrices(StorePrice::ListFromJson(Json::array({{{"store_id", storeId}, {"korvcent", 10}}})));
        Settle();
    }
    // The nesting follows the comment reply: nickname and avatar sit under "profile", each in its
    // own "value".
    static Json Writer(const std::string& uuid, const std::string& nickname, const std::string& avatar) {
        return {{"uuid", uuid},
                {"profile", {{"nickname", {{"value", nickname}}}, {"head", {{"show", "show"}, {"value", avatar}}}}}};
    }
    // Sends a comment through the page's own widgets. The button is found by its object name, and
    // Settle() lets the request and its reply finish, so callers can read the double's log and the
    // popup at once.
    void Send(bool good, bool bad, const std::string& text) {
        page_->Toggle_Good->isOn = good;
        page_->Toggle_Bad->isOn = bad;
        page_->LeaveCommentInput->SetText(text);
        Engine::Object* root = page_->GetObject();
        for (auto* b : root->GetComponentsInChildren<Engine::UI::Button>(true))
            if (b->GetObject()->Name() == "Button_SendComment") b->onClick.Invoke();
        Settle();
    }
    // Reads both buttons, so a half-updated page does not count as listed: with both shown or both
    // hidden the result is false.
    bool InWishList() const {
        return page_->DelWishListBtn->GetObject()->ActiveSelf() && !page_->AddWishListBtn->GetObject()->ActiveSelf();
    }
    // Not owned here; null until Open() has taken it from the singleton.
    StorePanel* page_ = nullptr;
};

TEST_F(StorePanelCommentsTest, RatingLabelsShowTheRateInItsColour) {
    Open();
    ASSERT_FALSE(page_->CommentTexts.empty());
    struct Case {
        int comments, up;
        const char* text;
        // A pointer to member, resolved against the live page in the check, so the expected colour
        // follows whatever the page is set to.
        Engine::UI::Color StorePanel::*color;
    };
    // 50 comments give a dash even with 50 votes up; 51 give a rate. 36/51 is 70.6%, 30/51 is
    // 58.8% and 20/51 is 39.2%, one value for each of the three colours.
    const Case cases[] = {{50, 50, "-", &StorePanel::CommentColor_Normal},
                          {51, 36, "70.6%", &StorePanel::CommentColor_Good},
                          {51, 30, "58.8%", &StorePanel::CommentColor_Normal},
                          {51, 20, "39.2%", &StorePanel::CommentColor_Bad}};
    for (const auto& c : cases) {
        StoreStats stats;
        stats.comment_count = c.comments;
        stats.vote1_count = c.up;
        page_->ApplyStoreStats(stats);
        EXPECT_EQ(page_->CommentTexts[0]->text, c.text);
        EXPECT_EQ(page_->CommentTexts[0]->color, page_->*c.color) << c.text;
    }
}

TEST_F(StorePanelCommentsTest, WishListEntryAddedThenDeleted) {
    Open();
    ShowGame(7);
    ASSERT_TRUE(page_->AddWishListBtn && page_->DelWishListBtn);
    EXPECT_FALSE(InWishList());
    page_->AddWishListBtn->Press();
    Settle();
    ASSERT_EQ(double_->RequestsFor("addWishlist").size(), 1u);
    EXPECT_EQ(double_->RequestsFor("addWishlist")[0]["body"]["variables"]["store_id"], 7);
    // The saved list holds one JSON text per entry, hence the parse before the uuid can be
    // compared. That uuid comes from the reply and is what the later delete has to send.
    const auto saved = Engine::Preferences::GetStringArray("SavedWishList");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(Json::parse(saved[0])["uuid"], "w-9");
    EXPECT_TRUE(InWishList());
    EXPECT_EQ(page_->Text_InfoPopUp->text, "Add to WishList Success");

    // Reopening the page finds it in the wish list; deleting removes the saved entry.
    ShowGame(8);
    EXPECT_FALSE(InWishList());
    ShowGame(7);
    EXPECT_TRUE(InWishList());
    page_->DelWishListBtn->Press();
    Settle();
    ASSERT_EQ(double_->RequestsFor("delWishlist").size(), 1u);
    EXPECT_EQ(double_->RequestsFor("delWishlist")[0]["body"]["variables"]["uuid"], "w-9");
    EXPECT_TRUE(Engine::Preferences::GetStringArray("SavedWishList").empty());
    // Deleting must clear the page's copies as well as the preference, or reopening game 7 would
    // find the entry again.
    EXPECT_FALSE(page_->CurWishlistData);
    EXPECT_TRUE(page_->AddWishlistDatas.empty());
    ShowGame(7);
    EXPECT_FALSE(InWishList());
}

// The list's rows and the user's own comment; a send adds a comment or edits the one the page knows,
// including one it has just added.
TEST_F(StorePanelCommentsTest, CommentsAreAddedOnceThenEdited) {
    const Json others = Json::array(
        {{{"uuid", "c-1"}, {"store_id", 7}, {"vote", 1}, {"comment", "Lovely"}, {"user", Writer("u-2", "Ann", "file:///etc/passwd")}},
         {{"uuid", "c-2"}, {"store_id", 7}, {"vote", -1}, {"comment", "Too short"}, {"user", Writer("u-3", "Bo", "")}}});
    const Json mine = Json::array({{{"uuid", "c-8"}, {"store_id", 8}, {"vote", 1}, {"comment", "Mine"}, {"user", Writer("u-1", "Me", "")}}});
    // Game 7 gets the two strangers' comments and game 8 the user's own; the entry without "when"
    // answers for other games, here 9, with an empty list.
    Json ops = {{"findStoreComment", Json::array({{{"when", {{"store_id", 7}}}, {"data", {{"list", others}}}},
                                                  {{"when", {{"store_id", 8}}}, {"data", {{"list", mine}}}},
                                                  {{"data", {{"list", Json::array()}}}}})},
                {"addStoreComment", {{"data", {{"uuid", "c-new"}, {"store_id", 7}, {"vote", 1}, {"user", {{"uuid", "u-1"}}}}}}},
                {"setStoreComment", {{"data", {{"uuid", "c-new"}}}}}};
    TestSupport::ConsoleCapture console;
    Open(ops);
    ShowPricedGame(7);
    ASSERT_EQ(page_->UserComments.size(), 2u);
    // Read before the sends below, which may change the page's rows.
    const CommentObj& first = *page_->UserComments[0];
    EXPECT_EQ(first.Text_Nickname->text, "Ann");
    EXPECT_EQ(first.Text_Comment->text, "Lovely");
    EXPECT_TRUE(first.ThumbUp->ActiveSelf());
    EXPECT_FALSE(first.ThumbDown->ActiveSelf());
    EXPECT_TRUE(page_->UserComments[1]->ThumbDown->ActiveSelf());
    EXPECT_TRUE(console.Contains("Avatar address is not http or https: file:///etc/passwd"));
    EXPECT_TRUE(console.Contains("Get 2Comments"));
    // The writers are "u-2" and "u-3", not the current user "u-1".
    EXPECT_FALSE(page_->myComment);

    // Neither thumb and both thumbs are refused alike, and the add log must still be empty
    // afterwards.
    for (auto [good, bad] : {std::pair{false, false}, std::pair{true, true}}) {
        Send(good, bad, "x");
        EXPECT_EQ(page_->Text_InfoPopUp->text, "Please give a thumb up or thumb down.");
    }
    EXPECT_TRUE(double_->RequestsFor("addStoreComment").empty());

    Send(true, false, "Great story");
    auto added = double_->RequestsFor("addStoreComment");
    ASSERT_EQ(added.size(), 1u);
    // Compares the whole variables object, so an extra or missing field fails too.
    EXPECT_EQ(added[0]["body"]["variables"], Json({{"store_id", 7}, {"comment", "Great story"}, {"vote", 1}}));
    EXPECT_EQ(page_->Text_InfoPopUp->text, "Leave comment success");
    Send(false, true, "Changed my mind");
    auto edits = double_->RequestsFor("setStoreComment");
    ASSERT_EQ(edits.size(), 1u) << "the second send edits the comment just added";
    EXPECT_EQ(edits[0]["body"]["variables"]["uuid"], "c-new");
    EXPECT_EQ(edits[0]["body"]["variables"]["vote"], -1);

    // Another game: its own comment from the list is edited; a game without one gets a new comment.
    ShowPricedGame(8);
    ASSERT_TRUE(page_->myComment);
    Send(true, false, "Still mine");
    // The log already holds the edit of "c-new", so the newest entry is the one to check; the same
    // goes for the add below.
    EXPECT_EQ(double_->RequestsFor("setStoreComment").back()["body"]["variables"]["uuid"], "c-8");
    ShowPricedGame(9);
    EXPECT_FALSE(page_->myComment);
    Send(true, false, "New one");
    EXPECT_EQ(double_->RequestsFor("addStoreComment").back()["body"]["variables"]["store_id"], 9);
}

}  // namespace
}  // namespace StoreTests
