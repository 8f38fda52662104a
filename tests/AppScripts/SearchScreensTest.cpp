// The search and news screens of the "Mobile" scene against the platform double.
#include "tests/AppScripts/StoreFixture.h"

#include "AppScripts/HomePanel.h"
#include "AppScripts/NewsPanel.h"
#include "AppScripts/SearchPanel.h"
#include "AppScripts/StorePanel.h"

namespace StoreTests {
namespace {

using namespace AppScripts;

TEST(SearchKeywordsTest, SplitsAtEverySpaceKeepingEmptyPieces) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SearchPanel::Keywords("a  b"), (V{"a", "", "b"}));
    EXPECT_EQ(SearchPanel::Keywords(""), (V{""}));
    EXPECT_EQ(SearchPanel::Keywords("one"), (V{"one"}));
    EXPECT_EQ(SearchPanel::Keywords(" x "), (V{"", "x", ""}));
}

Json Fixture() {
    const Json store = {{"id", 5},
                        {"support_platform", {"web", "ios"}},
                        {"store_info",
                         {{{"store_id", 5},
                           {"language", "default"},
                           {"data",
                            {{"name", "Five"},
                             {"introduction", "Intro"},
                             {"cover", "/static/none.png"},
                             {"labels", {"l0", "l1", "l2", "l3"}}}}}}},
                        {"store_price", {{{"korvcent", 25}}}}};
    return {{"operations",
             {{"findStore", {{"data", {{"list", Json::array({{{"id", 4}}, store})}}}}},
              {"findArticle",
               {{"data",
                 {{"list", Json::array({{{"uuid", "n1"}, {"headline", "H"}, {"text", "T"},
                                         {"created_at", "2026-12-28T10:00:00Z"}}})}}}}}}}};
}

class SearchScreensTest : public StoreTest {
protected:
    void TearDown() override {
        HomePanel::ResetState();
        StoreTest::TearDown();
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
    EXPECT_EQ(icons, (std::vector<bool>{true, false, true, false}));
    ASSERT_EQ(card->LabelContainer->ChildCount(), 4u);
    auto labelColor = [&](int k) {
        return card->LabelContainer->GetChild(k)->GetComponentInChildren<Engine::UI::Label>(true)->color;
    };
    EXPECT_EQ(labelColor(3), search->LabelColors[0]);
    EXPECT_EQ(labelColor(1), search->LabelColors[1]);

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

}  // namespace
}  // namespace StoreTests
