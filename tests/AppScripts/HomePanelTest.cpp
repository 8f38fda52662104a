// The home page: the layout arithmetic and item pairing as tables, then the "Mobile" scene's home
// screen against the platform double with a configuration holding every section kind.
#include "tests/AppScripts/StoreFixture.h"

#include <tuple>

#include "AppScripts/HomeData.h"
#include "AppScripts/HomePanel.h"
#include "AppScripts/HomeSections.h"
#include "AppScripts/StorePanel.h"
#include "Engine/Tween/TweenManager.h"

namespace StoreTests {
namespace {

using namespace AppScripts;
namespace L = AppScripts::HomeLayout;

// The kind is found by looking for words inside the key, so a key can hold two of them and the
// order of the tests decides. "carousel-banner" is a carousel until that flag is off, and then the
// later banner test gets it. News sections are off unless the log flag is set.
TEST(HomeLayoutTest, SectionKindFollowsTestOrderAndFlags) {
    const L::SectionFlags defaults;
    L::SectionFlags noCarousel;
    noCarousel.carousel = false;
    L::SectionFlags withLog;
    withLog.log = true;
    struct Case {
        std::string key;
        L::SectionFlags flags;
        L::SectionKind kind;
    } cases[] = {
        {"home-carousel", defaults, L::SectionKind::Carousel},
        {"carousel-banner", defaults, L::SectionKind::Carousel},
        {"carousel-banner", noCarousel, L::SectionKind::Banner},
        {"showcase-classify", defaults, L::SectionKind::Showcase},
        {"classify", defaults, L::SectionKind::Classify},
        {"log", defaults, L::SectionKind::None},
        {"log", withLog, L::SectionKind::Log},
        {"banner", defaults, L::SectionKind::Banner},
        {"footer", defaults, L::SectionKind::None},
    };
    for (const auto& c : cases) EXPECT_EQ(L::KindOf(c.key, c.flags), c.kind) << c.key;
}

TEST(HomeLayoutTest, StackingLeavesGapsAndReachesTheLastBottom) {
    // Each section starts 30 below the bottom of the one before, and y runs downward: 0, then
    // -(200 + 30) = -230, then -230 - 300 - 30 = -560.
    EXPECT_EQ(L::StackY({200, 300, 100}), (std::vector<float>{0, -230, -560}));
    // Gaps lie between sections and not after the last: 200 + 300 + 100 + 2 x 30 = 660. No
    // sections give 0, not a negative gap.
    EXPECT_FLOAT_EQ(L::StackHeight({200, 300, 100}), 660);
    EXPECT_FLOAT_EQ(L::StackHeight({}), 0);
}

TEST(HomeLayoutTest, CategoryWidthShowcaseHeightNewsColoursPaging) {
    // The widths fit 504 per item less 1170, held at zero: 3 x 504 - 1170 = 342 and 5 x 504 - 1170
    // = 1350, while two items would give -162.
    for (auto [items, width] : {std::pair{0, 0.f}, {2, 0.f}, {3, 342.f}, {5, 1350.f}})
        EXPECT_FLOAT_EQ(L::ClassifyStripWidth(items), width) << items;
    // Items stand two to a row, so an odd one opens a new row. The heights fit 114 plus 388 per
    // row: three items take two rows, 114 + 776 = 890.
    for (auto [items, height] : {std::pair{0, 114.f}, {1, 502.f}, {2, 502.f}, {3, 890.f}, {4, 890.f}, {5, 1278.f}})
        EXPECT_FLOAT_EQ(L::ShowcaseHeight(items), height) << items;
    EXPECT_EQ(L::NewsRowColor(0), (Engine::UI::Color{0, 0, 0, 1}));
    EXPECT_EQ(L::NewsRowColor(1), (Engine::UI::Color{1, 1, 1, 0.1f}));
    EXPECT_EQ(L::NewsRowColor(2), (Engine::UI::Color{0, 0, 0, 1}));
    EXPECT_EQ(L::WrapPage(3, 3), 0);
    EXPECT_EQ(L::WrapPage(-1, 3), 2);
    // Zero pages must give page 0; a plain remainder would divide by zero here.
    EXPECT_EQ(L::WrapPage(1, 0), 0);
}

TEST(HomeLayoutTest, StoresPairByIdAndNeedTexts) {
    // Id 7 appears twice, first with an empty text list and then with one text. Id 8 has no text
    // list at all, which counts the same as an empty one.
    const Json list = Json::parse(R"([{"id": 9, "store_info": [{"store_id": 9}]},
                                      {"id": 7, "store_info": []},
                                      {"id": 8},
                                      {"id": 7, "store_info": [{"store_id": 7}]}])");
    ASSERT_NE(L::StoreById(list, 9), nullptr);
    EXPECT_EQ(L::StoreById(list, 7), &list[3]);  // the one with texts, not the first of its id
    EXPECT_EQ(L::StoreById(list, 8), nullptr);
    EXPECT_EQ(L::StoreById(list, 5), nullptr);
    // A null value in place of the list, as from a reply without data, finds nothing and does not
    // throw.
    EXPECT_EQ(L::StoreById(Json(), 9), nullptr);
}

TEST(HomeLayoutTest, ArticleUrlsAreWebOnlyAndEncoded) {
    EXPECT_EQ(L::ArticleUrl("https://k.test", "a1-b2"), "https://k.test/article/a1-b2");
    // The id is percent-encoded, so a slash, question mark or hash in it can't start a new path
    // part, query or fragment. Dots are left as they are.
    EXPECT_EQ(L::ArticleUrl("https://k.test", "../x?y=1#z"), "https://k.test/article/..%2Fx%3Fy%3D1%23z");
    EXPECT_EQ(L::ArticleUrl("javascript:alert(1)//", "a"), "");
    EXPECT_EQ(L::ArticleUrl("file:///etc", "a"), "");
    EXPECT_TRUE(L::IsWebUrl("HTTP://x"));
    EXPECT_FALSE(L::IsWebUrl("ftp://x"));
}

TEST(HomeLayoutTest, CoverPathAndStoreTextFollowTheLanguage) {
    CommonUtilities::ResetState();
    const auto item = UI_GameData::FromJson(Json::parse(
        R"({"id": 4, "src": "s.png", "t": [{"lang": "en", "value": "en.png"}, {"lang": "default", "value": "d.png"}]})"));
    // The cover for the current language comes first; src is used when the list has no entry for
    // it, as with "fr" below.
    EXPECT_EQ(item.GetCDNPath(), "d.png");
    CommonUtilities::_lang = "fr";
    EXPECT_EQ(item.GetCDNPath(), "s.png");
    const Json store = Json::parse(R"({"store_info": [{"language": "default", "data": {"name": "D"}},
                                                      {"language": "fr", "data": {"name": "F1"}},
                                                      {"language": "fr", "data": {"name": "F2"}}]})");
    // Of two entries in the same language the last one wins here, unlike GetFiltedStoryInfo, which
    // takes the first.
    EXPECT_EQ(L::TextAt(L::StoreInfoByLanguage(store), "data.name"), "F2");
    CommonUtilities::_lang = "de";
    // No entry is in "de", so the text in the default language is used.
    EXPECT_EQ(L::TextAt(L::StoreInfoByLanguage(store), "data.name"), "D");
    CommonUtilities::ResetState();
}

// A condition reads as the integer form when every operand is an integer, else as the text-list
// form when every operand is a list of texts; otherwise as neither.
TEST(HomeConditionTest, TypedFormsOfACondition) {
    struct Case {
        const char* json;
        const char* created;
        std::size_t terms;
    } cases[] = {
        {R"({"list": [{"op": "eq", "field": "id", "operand": 7, "logicalOp": "or"}], "logicalOp": "and"})",
         "CREATED CONDITION_INT", 1},
        {R"({"list": [{"op": "in", "field": "tags", "operand": ["a", "b"]}], "logicalOp": "and"})",
         "CREATED CONDITION_stringArr", 1},
        {R"({"list": [{"operand": 1}, {"operand": ["x"]}]})", "", 0},  // mixed: neither form
        {R"({"list": [{"operand": [1, 2]}]})", "", 0},                  // numbers are not texts
        {R"({"list": [{"operand": 1.5}]})", "", 0},
        {R"({"list": "x"})", "", 0},
        {R"({"logicalOp": "and"})", "CREATED CONDITION_INT", 0},  // no terms: the first form reads
    };
    // Each case gets a fresh item, because a form left from the row before would make has_value()
    // pass or fail for the wrong reason.
    for (const auto& c : cases) {
        UI_GameData item;
        EXPECT_EQ(item.ReadConditionForms(Json::parse(c.json)), c.created) << c.json;
        // The copy into a string makes the two comparisons below compare text and not pointers.
        const std::string created = c.created;
        EXPECT_EQ(item.conditionInt.has_value(), created == "CREATED CONDITION_INT") << c.json;
        EXPECT_EQ(item.conditionArr.has_value(), created == "CREATED CONDITION_stringArr") << c.json;
        if (item.conditionInt) {
            EXPECT_EQ(item.conditionInt->list.size(), c.terms) << c.json;
        }
        if (item.conditionArr) {
            EXPECT_EQ(item.conditionArr->list.size(), c.terms) << c.json;
        }
    }
    UI_GameData item;
    item.ReadConditionForms(Json::parse(cases[0].json));
    const auto& term = item.conditionInt->list[0];
    EXPECT_EQ(std::tie(term.op, term.field, term.operand, term.logicalOp), std::make_tuple("eq", "id", 7, "or"));
    EXPECT_EQ(item.conditionInt->logicalOp, "and");
    // The item is cleared first so that the integer form read above can't remain beside the list
    // form.
    item = {};
    item.ReadConditionForms(Json::parse(cases[1].json));
    EXPECT_EQ(item.conditionArr->list[0].operand, (std::vector<std::string>{"a", "b"}));
}

// A store record with just the fields the screens read. Values are derived from the arguments so
// that a test can tell records apart: store 7 costs 70 and its author is "Author Seven".
Json Store(int id, const std::string& name) {
    return {{"id", id},
            {"support_platform", {"android", "web"}},
            {"store_info", {{{"store_id", id}, {"language", "default"}, {"data", {{"name", name}, {"cover", "/static/cover.png"}}}}}},
            {"store_price", {{{"country", "default"}, {"korvcent", id * 10}}}},
            {"store_stats", {{"comment_count", 0}}},
            {"author", {{"profile", {{"nickname", {{"value", "Author " + name}}}}}}},
            {"tags", Json::array()}};
}

// The same value goes into the category's configuration and into the double's rule for findStore,
// so the two match exactly and the condition request gets its own reply.
const Json kCondition = {{"list", {{{"op", "in"}, {"field", "tags"}, {"operand", {"x"}}}}}, {"logicalOp", "and"}};

// The configuration is meant to be awkward: the entries are not in sortOrder, two share sortOrder
// 2, "footer" has no section kind, one banner item has no cover and one article id is empty. The
// tests below count on each of these.
Json HomeConfig() {
    auto item = [](int id, const std::string& src) { return Json{{"id", id}, {"src", src}, {"type", "default"}}; };
    const std::string cover = "/static/cover.png";
    Json entries = Json::array({
        {{"key", "banner"}, {"sortOrder", 3}, {"list", {item(7, cover), item(8, ""), item(9, cover)}}},
        {{"key", "footer"}, {"sortOrder", 0}},
        {{"key", "carousel"}, {"sortOrder", 1}, {"list", {item(7, cover), item(8, cover), item(9, cover)}}},
        {{"key", "classify"},
         {"sortOrder", 2},
         {"name", "Genres"},
         {"list",
          {{{"name", "Mystery"}, {"list", {item(8, ""), item(9, ""), {{"type", "condition"}, {"condition", kCondition}}}}},
           {{"name", "Drama"}, {"list", {item(7, "")}}}}}},
        {{"key", "showcase"}, {"sortOrder", 2}, {"name", "Picks"}, {"list", {item(7, ""), item(9, ""), item(8, "")}}},
        {{"key", "log"},
         {"sortOrder", 5},
         {"name", "News"},
         {"list",
          {{{"name", "Updates"}, {"list", {{{"uuid", "a1"}}, {{"uuid", ""}}}}},
           {{"name", "Events"}, {"list", {{{"uuid", "b2"}}}}}}}},
    });
    // Stores come back reordered, with one entry that has no texts.
    const Json stores = Json::array({Store(9, "Nine"), {{"id", 99}}, Store(8, "Eight"), Store(7, "Seven")});
    // Store 8 is already an item of the category and 11 is new, so only 11 may add an item.
    const Json byCondition = Json::array({Store(8, "Eight"), Store(11, "Eleven")});
    const Json articles = Json::array({{{"uuid", "b2"}, {"headline", "B"}, {"published_at", "2026-12-29T10:00:00Z"}},
                                       {{"uuid", "a1"}, {"headline", "A"}, {"published_at", "2026-12-28T10:00:00Z"}}});
    // The first findStore reply has a condition and serves requests carrying it; the second has
    // none and serves the others, so the specific one stands first.
    return {{"operations",
             {{"findClassify", {{"data", {{"list", {{{"value", {{"seo", "x"}, {"list", entries}}}}}}}}}},
              {"findStore",
               Json::array({{{"when", {{"condition", kCondition}}}, {"data", {{"list", byCondition}}}},
                            {{"data", {{"list", stores}}}}})},
              {"findArticle", {{"data", {{"list", articles}}}}}}}};
}

class HomePanelTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // HomePanel keeps static state, so it is cleared before each test and again after it,
        // while the base fixture is still up.
        HomePanel::ResetState();
    }
    void TearDown() override {
        HomePanel::ResetState();
        StoreTest::TearDown();
    }

    // Loads the scene and opens the home screen against the configuration above.
    HomePanel* OpenHome() {
        // The cover file has to be in the served folder before the panel opens, since the sections
        // load it while they are filled.
        fs::copy_file(TestSupport::SourceDir() / "tests/fixtures/skeletal/puppet.png",
                      static_.Path() / "static" / "cover.png");
        StartDouble(HomeConfig());
        SignedIn("tok", "ref", 10);
        LoadMobile();
        CommonUtilities::ENV.Platform.classifyDomain = "korvanta";
        // The double's address is known only once it has started, and both settings must be in
        // place before ShowPanel, which starts the requests.
        CommonUtilities::ENV.Platform.cdnBaseUrl = double_->Url("");
        PanelManager* manager = PanelManager::Singleton();
        // A scene without the manager or the home panel gives null, so callers assert on the
        // result before using it.
        if (!manager || !manager->HomePanel) return nullptr;
        manager->ShowPanel(manager->HomePanel.Get());
        Frame();
        Settle();
        // Replies can start further work, such as cover loads, so more frames are run and the
        // requests are waited for a second time.
        for (int i = 0; i < 30; ++i) Frame();
        Settle();
        return manager->HomePanel.Get();
    }

    // Paths are relative to the section list, and each section object is named after its
    // configuration key.
    static Engine::Object* At(const std::string& path) {
        return Engine::Object::Find("Canvas/HomePanel/Scroll/Sections/" + path);
    }
};

TEST_F(HomePanelTest, EverySectionKindIsMadeSortedStackedAndFilled) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    HomePanel* home = OpenHome();
    ASSERT_NE(home, nullptr);
    std::vector<std::string> names;
    std::vector<float> ys;
    for (auto& c : home->GameDataContainers) {
        ASSERT_TRUE(c);
        names.push_back(c->GetObject()->Name());
        ys.push_back(c->GetRectTransform().anchoredPosition.y);
    }
    // Equal sortOrder keeps configuration order; the unknown key makes nothing.
    EXPECT_EQ(names, (std::vector<std::string>{"carousel", "classify", "showcase", "banner", "log"}));
    // Heights 700, 760, 890 (three showcase items), 460, 1200.
    EXPECT_EQ(ys, (std::vector<float>{0, -730, -1520, -2440, -2930}));
    // The last section starts at -2930 and is 1200 high, so the container reaches 4130, with no
    // gap after it.
    EXPECT_FLOAT_EQ(home->SectionContainer->Transform().sizeDelta.y, 4130);

    // Carousel: a page and a dot per item, covers loaded, the index one toggle a page.
    for (int id : {7, 8, 9}) {
        Engine::Object* page = At("carousel/Viewport/Content/Carousel:" + std::to_string(id));
        ASSERT_NE(page, nullptr) << id;
        EXPECT_TRUE(page->GetComponent<Engine::UI::Image>()->sprite) << id;
        EXPECT_EQ(page->GetComponent<Home_CarouselContent>()->Store.value("id", 0), id);
    }
    EXPECT_EQ(At("carousel/Dots")->ChildCount(), 3u);
    Engine::Object* index = At("carousel/PageDots");
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->ChildCount(), 3u);
    // The numbers fit toggles 40 wide placed by their centres: three make 120, with centres at 20,
    // 60 and 100.
    EXPECT_FLOAT_EQ(index->Transform().sizeDelta.x, 120);
    EXPECT_FLOAT_EQ(index->GetChild(2)->Transform().anchoredPosition.x, 100);
    EXPECT_EQ(index->GetChild(2)->Name(), "Toggle_2");

    // Banner: no page for an empty cover path; pages paired by id despite the reordered reply.
    Engine::Object* strip = At("banner/Viewport/Strip");
    ASSERT_NE(strip, nullptr);
    // Items 7 and 9 have covers and 8 has none. Two pages of 1170 make the strip 2340 wide.
    EXPECT_EQ(strip->ChildCount(), 2u);
    EXPECT_FLOAT_EQ(strip->Transform().sizeDelta.x, 2340);
    ASSERT_NE(At("banner/Viewport/Strip/Banner:9"), nullptr);
    EXPECT_EQ(At("banner/Viewport/Strip/Banner:9")->GetComponent<Home_CarouselContent>()->Store.value("id", 0), 9);

    // Category: stores by id of the first category plus the condition's new store; a duplicate
    // of an item by id and the store without texts are left out; the second category hidden.
    auto* classify = At("classify")->GetComponent<GameDataContainer_Classify>();
    std::vector<std::string> shown;
    for (auto& b : classify->PresentedBtns)
        if (b->GetObject()->ActiveSelf()) shown.push_back(b->GetObject()->Name());
    // Items stand in the order of the stores reply, 9 before 8, and not in the configured order, 8
    // before 9. The condition's store 11 follows them.
    EXPECT_EQ(shown, (std::vector<std::string>{"Classify:9", "Classify:8", "Classify:11"}));
    // The fourth is store 7 of "Drama": it is made along with the others and only hidden, so
    // choosing a category toggles objects and makes none.
    EXPECT_EQ(classify->PresentedBtns.size(), 4u);
    EXPECT_FLOAT_EQ(At("classify/Viewport/Strip")->Transform().sizeDelta.x, 342);
    auto* nine = At("classify/Viewport/Strip/Classify:9")->GetComponent<Home_ClassifyContent>();
    EXPECT_EQ(nine->Text_Main->text, "Nine");
    EXPECT_EQ(nine->Text_Sub->text, "Author Nine");
    EXPECT_TRUE(nine->Img->sprite);
    classify->ShowTargetClass("Drama");
    // The width follows the items shown, not those made: one item fits the view, so the strip goes
    // from 342 to 0.
    EXPECT_FLOAT_EQ(At("classify/Viewport/Strip")->Transform().sizeDelta.x, 0);
    EXPECT_TRUE(At("classify/Viewport/Strip/Classify:7")->ActiveSelf());

    // Showcase: three items with prices and platforms.
    auto* seven = At("showcase/Grid/Showcase:7")->GetComponent<Home_ClassifyContent>();
    // The price is the record's id x 10, read from the entry of the default country.
    EXPECT_EQ(seven->Text_Price->text, "70");
    EXPECT_TRUE(seven->AvailablePlatforms[0]->GetObject()->ActiveSelf());   // web
    EXPECT_FALSE(seven->AvailablePlatforms[2]->GetObject()->ActiveSelf());  // ios

    // News: rows in reply order, alternating colours, narrowed by category.
    auto* log = At("log")->GetComponent<GameDataContainer_Log>();
    ASSERT_EQ(log->LogContents.size(), 2u);
    // The articles reply has b2 first, and b2 is listed under "Events", so rows follow the reply
    // while their category comes from the configuration.
    EXPECT_EQ(log->LogContents[0]->Category, "Events");
    EXPECT_EQ(log->LogContents[1]->Background->color, L::NewsRowColor(1));
    const auto articleRequests = double_->RequestsFor("findArticle");
    // Both categories share a single request. Its ids keep the configured order, and the empty one
    // is left out.
    ASSERT_EQ(articleRequests.size(), 1u);
    EXPECT_EQ(articleRequests[0]["body"]["variables"]["uuid"], Json({"a1", "b2"}));
    log->ShowTargetCategory("Updates");
    EXPECT_FALSE(log->LogContents[0]->GetObject()->ActiveSelf());
    EXPECT_TRUE(log->LogContents[1]->GetObject()->ActiveSelf());
    // Colours are dealt again over the visible rows: this row was second, with colour 1, and
    // becomes the first, with colour 0.
    EXPECT_EQ(log->LogContents[1]->Background->color, L::NewsRowColor(0));
    EXPECT_EQ(log->LogContents[1]->Text_Title->text, "A");
}

TEST_F(HomePanelTest, CarouselClickOpensThatGamesStorePageAndBannerPagesWrap) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    HomePanel* home = OpenHome();
    ASSERT_NE(home, nullptr);
    Engine::Object* page = At("carousel/Viewport/Content/Carousel:8");
    ASSERT_NE(page, nullptr);
    // The click handler is invoked directly, so this covers what the button does and not how a
    // pointer hits it.
    page->GetComponent<Engine::UI::Button>()->onClick.Invoke();
    Frame();
    PanelManager* manager = PanelManager::Singleton();
    EXPECT_TRUE(manager->StorePanel->GetObject()->ActiveSelf());
    EXPECT_FALSE(home->GetObject()->ActiveSelf());
    EXPECT_EQ(manager->StorePanel->StoreId(), 8);
    // The store page remembers the panel it was opened from.
    EXPECT_EQ(manager->StorePanel->LastPanel.Get(), home);

    manager->ShowPanel(home);
    Frame();
    auto* banner = At("banner")->GetComponent<GameDataContainer_Banner>();
    Engine::Object* strip = At("banner/Viewport/Strip");
    const float y = strip->Transform().anchoredPosition.y;
    // Two pages have covers, so going back from page 0 wraps to page 1, whose strip position is
    // one page width to the left, -1170.
    banner->GotoPrevPage();  // from page 0 to the last
    // The strip slides to its page over several frames, so its position is read only after enough
    // of them have passed.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(banner->PageIndex, 1);
    EXPECT_FLOAT_EQ(strip->Transform().anchoredPosition.x, -1170);
    // Paging may move the strip sideways only; its height is compared with the value taken before
    // the move.
    EXPECT_FLOAT_EQ(strip->Transform().anchoredPosition.y, y);
    banner->GotoNextPage();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(banner->PageIndex, 0);
    EXPECT_FLOAT_EQ(strip->Transform().anchoredPosition.x, 0);
}

// The category section shows its first category after each category's fill. A category whose
// request fails ends the fill: the first category stays shown, the failing one's items stay hidden
// (their covers not asked for) until chosen, and later categories get nothing.
TEST_F(HomePanelTest, ACategoryFillStopsAtAFailingCategoryWithTheFirstShown) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    fs::copy_file(TestSupport::SourceDir() / "tests/fixtures/skeletal/puppet.png", static_.Path() / "static" / "cover.png");
    auto item = [](int id) { return Json{{"id", id}, {"src", ""}, {"type", "default"}}; };
    // One condition has a list of texts as its operand and the other an integer, so the
    // configuration covers both typed forms.
    const Json byText = {{"list", {{{"op", "in"}, {"field", "tags"}, {"operand", {"x"}}}}}, {"logicalOp", "and"}};
    const Json byNumber = {{"list", {{{"op", "eq"}, {"field", "id"}, {"operand", 9}}}}, {"logicalOp", "and"}};
    const Json entry = {{"key", "classify"},
                        {"name", "Genres"},
                        {"list",
                         {{{"name", "First"}, {"list", {item(7)}}},
                          {{"name", "Second"}, {"list", {item(8), {{"type", "condition"}, {"condition", byText}}}}},
                          {{"name", "Third"}, {"list", {item(9), {{"type", "condition"}, {"condition", byNumber}}}}}}}};
    StartDouble({{"operations",
                  {{"findClassify", {{"data", {{"list", {{{"value", {{"list", Json::array({entry})}}}}}}}}}},
                   {"findStore",
                    Json::array({{{"when", {{"condition", byText}}}, {"error", "CONDITION_DOWN"}},
                                 {{"data", {{"list", Json::array({Store(7, "Seven"), Store(8, "Eight"), Store(9, "Nine")})}}}}})}}}});
    SignedIn("tok", "ref", 10);
    // The capture starts before the scene loads, so that lines written while the configuration is
    // read are not missed.
    TestSupport::ConsoleCapture console;
    LoadMobile();
    CommonUtilities::ENV.Platform.classifyDomain = "korvanta";
    CommonUtilities::ENV.Platform.cdnBaseUrl = double_->Url("");
    PanelManager* manager = PanelManager::Singleton();
    manager->ShowPanel(manager->HomePanel.Get());
    Frame();
    Settle();
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(console.Contains("CREATED CONDITION_stringArr"));
    // Both forms are reported, even the third category's, whose fill is never reached: conditions
    // are read with the configuration, before the fills.
    EXPECT_TRUE(console.Contains("CREATED CONDITION_INT"));

    ASSERT_NE(At("classify"), nullptr);
    auto* classify = At("classify")->GetComponent<GameDataContainer_Classify>();
    std::vector<std::string> made, shown;
    for (auto& b : classify->PresentedBtns) {
        made.push_back(b->GetObject()->Name());
        if (b->GetObject()->ActiveSelf()) shown.push_back(b->GetObject()->Name());
    }
    // Store 8 was made from the plain ids of "Second" before its condition request failed, and it
    // is kept. Store 9 of "Third" is never made.
    ASSERT_EQ(made, (std::vector<std::string>{"Classify:7", "Classify:8"}));
    EXPECT_EQ(shown, std::vector<std::string>{"Classify:7"});
    EXPECT_EQ(classify->ClassifyBtnList.size(), 2u) << "no button for the category after the failing one";
    // The three are the ids of "First", the ids of "Second" and the failing condition.
    EXPECT_EQ(double_->RequestsFor("findStore").size(), 3u);
    Home_ClassifyContent* eight = classify->PresentedBtns[1].Get();
    ASSERT_TRUE(eight->Img);
    EXPECT_FALSE(eight->Img->sprite) << "a hidden item does not load its cover";

    classify->ShowTargetClass("Second");
    // Showing the item starts its cover load, which takes some frames, so the test waits for the
    // sprite instead of checking at once.
    ASSERT_TRUE(FramesUntil([&] { return eight->Img->sprite != nullptr; }));
    EXPECT_EQ(eight->Text_Main->text, "Eight");
    EXPECT_FALSE(classify->PresentedBtns[0]->GetObject()->ActiveSelf());
}

}  // namespace
}  // namespace StoreTests
