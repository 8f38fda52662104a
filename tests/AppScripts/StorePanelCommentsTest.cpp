// The store page's rating labels and wish list against the platform double.
#include "tests/AppScripts/StoreFixture.h"

#include "AppScripts/StorePanel.h"
#include "Engine/IO/Preferences.h"

namespace StoreTests {
namespace {

using namespace AppScripts;

Json Info(int storeId) {
    return {{"id", 1}, {"uuid", "info-" + std::to_string(storeId)}, {"store_id", storeId}, {"language", "zh_tw"},
            {"name", "Game " + std::to_string(storeId)}, {"labels", Json::array()}};
}

class StorePanelCommentsTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        KORV_REQUIRE_PLATFORM_DOUBLE();
    }
    void Open() {
        const Json entry = {{"uuid", "w-9"}, {"store_id", 7}, {"memo", nullptr}, {"created_at", "2026-12-29T21:00:00Z"}};
        StartDouble({{"operations", {{"addWishlist", {{"data", entry}}}, {"delWishlist", {{"data", true}}}}}});
        SignedIn("tok-1", "ref-1", 60);
        LoadMobile();
        CommonUtilities::korvantaUser = KorvantaUser{"u-1", 100, "zh-TW"};
        page_ = StorePanel::Singleton();
        ASSERT_NE(page_, nullptr);
        PanelManager::Show(page_);
    }
    void ShowGame(int storeId) { page_->ApplyStoreInfo(StoreInfo::ListFromJson(Json::array({Info(storeId)}))); }
    bool InWishList() const {
        return page_->DelWishListBtn->GetObject()->ActiveSelf() && !page_->AddWishListBtn->GetObject()->ActiveSelf();
    }
    StorePanel* page_ = nullptr;
};

TEST_F(StorePanelCommentsTest, RatingLabelsShowTheRateInItsColour) {
    Open();
    ASSERT_FALSE(page_->CommentTexts.empty());
    struct Case {
        int comments, up;
        const char* text;
        Engine::UI::Color StorePanel::*color;
    };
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
    EXPECT_FALSE(page_->CurWishlistData);
    EXPECT_TRUE(page_->AddWishlistDatas.empty());
    ShowGame(7);
    EXPECT_FALSE(InWishList());
}

}  // namespace
}  // namespace StoreTests
