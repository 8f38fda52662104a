#include <gtest/gtest.h>

#include "Engine/UI/PointerEventData.h"
#include "Render/Components/EventHandlers/DragDropHandler.h"
#include "Render/Components/GameObjects/ZoGameLog.h"
#include "Render/Components/GameObjects/ZoText.h"
#include "Render/Database/LocalDb.h"
#include "Render/Models/Db/Db.h"
#include "Render/View/LoadingView/LoadingCycle.h"
#include "tests/Render/Components/GameObjects/ElementFixture.h"

namespace ElementTests {
namespace {

class ZoGameLogTest : public ElementTest {
protected:
    void SetUp() override {
        ElementTest::SetUp();
        Engine::Files::SetDataPath(data.Str());
        Database::LocalDb::Singleton().Destroy();
        Database::LocalDb::Init("log-story");
        App::preventQuickPlay = false;
    }
    void TearDown() override {
        Database::LocalDb::Singleton().Destroy();
        App::preventQuickPlay = false;
        ElementTest::TearDown();
    }
    static void Log(int rows) {
        for (int i = 1; i <= rows; ++i)
            Db::GetDao("sys", "game_log")
                ->InsertOne(Json{{"uuid", "s"}, {"title", "T" + std::to_string(i)}, {"content", "C" + std::to_string(i)}});
    }
    // More rows than the log keeps when it is written (a database file of another program).
    static void LogMany(int rows) {
        auto& table = Database::LocalDb::Table("sys", "game_log");
        for (int i = 1; i <= rows; ++i)
            table.push_back(Json{{"id", i}, {"uuid", "s"}, {"title", "T" + std::to_string(i)}, {"content", "C" + std::to_string(i)}});
    }
    std::shared_ptr<ZoGameLog> Place(const std::string& first, const std::string& order) {
        return std::make_shared<ZoGameLog>(scene.get(), Record(R"({"_cid": "log", "type": "gameLog", "x": "300",
            "y": "200", "gameLogFirst": ")" + first + R"(", "gameLogOrder": ")" + order + R"(",
            "titleStyle": {"fontSize": "30"}, "contentStyle": {"fontSize": "20"},
            "style": {"width": "800", "height": "400"}})"));
    }
    static std::vector<std::string> Shown(const ZoGameLog& log) {
        std::vector<std::string> texts;
        for (const auto& text : log._elements) texts.push_back(text->parsedText);
        return texts;
    }
    static float Y(const std::shared_ptr<ZoText>& text) { return text->GetRectTransform()->anchoredPosition.y; }
    static void Drag(ZoGameLog& log, float dy) {
        Engine::UI::PointerEventData e;
        e.delta = {0, dy};
        log.dragDropHandler.Get()->OnDrag(e);
    }

    TestSupport::TempDir data;
};

TEST_F(ZoGameLogTest, ShowsTheFirstRowsInTheAskedOrder) {
    Log(5);
    scene->propsT = MakeJsonMap(Json{{"n", 2}});
    using Texts = std::vector<std::string>;
    struct Case {
        const char* first;
        const char* order;
        Texts shown;
        const char* reason;
    } cases[] = {
        {"3", "asc", {"T1", "C1", "T2", "C2", "T3", "C3"}, "the oldest first"},
        {"3", "desc", {"T5", "C5", "T4", "C4", "T3", "C3"}, "the newest first"},
        {"2", "Asc", {"T5", "C5", "T4", "C4"}, "any other order is newest first"},
        {"9", "asc", {"T1", "C1", "T2", "C2", "T3", "C3", "T4", "C4", "T5", "C5"}, "fewer rows than asked"},
        {"$${n}", "asc", {"T1", "C1", "T2", "C2"}, "the count is a template"},
        {"0", "asc", {}, "none asked"},
        {"-2", "asc", {}, "a negative count"},
        {"", "asc", {}, "no count"},
    };
    for (const Case& c : cases) {
        auto log = Place(c.first, c.order);
        EXPECT_EQ(Shown(*log), c.shown) << c.reason;
        log->Destroy();
    }
}

TEST_F(ZoGameLogTest, StacksRowsInsideItsOwnBoxFiftyUnitsApart) {
    Log(2);
    Db::GetDao("sys", "game_log")->InsertOne(Json{{"uuid", "s"}, {"title", nullptr}});
    auto log = Place("3", "asc");
    const Engine::RectTransform& box = Rect(log);
    EXPECT_EQ(box.sizeDelta, Engine::Vector2(800, 400));
    EXPECT_EQ(box.anchoredPosition, ZoGameObject::CalcAnchoredPosition(300, 200));
    ASSERT_EQ(log->_elements.size(), 6u);
    EXPECT_EQ(Shown(*log)[4], "");  // a null title and a missing content still take their place

    const auto& texts = log->_elements;
    for (const auto& text : texts) {
        EXPECT_EQ(text->GetGameObject()->Parent(), log->GetGameObject());
        EXPECT_EQ(text->parentId, "log");
        // From the box's left edge, not offset again by the log's own position.
        EXPECT_FLOAT_EQ(text->GetRectTransform()->anchoredPosition.x, -400);
        EXPECT_FLOAT_EQ(text->GetTextConfig().width, 800);
    }
    const float titleHeight = texts[0]->GetTextConfig().height;
    const float contentHeight = texts[1]->GetTextConfig().height;
    EXPECT_GT(titleHeight, contentHeight);
    EXPECT_FLOAT_EQ(Y(texts[2]), Y(texts[0]) - (titleHeight + contentHeight + 50));
    EXPECT_FLOAT_EQ(Y(texts[3]), Y(texts[1]) - (titleHeight + contentHeight + 50));
    EXPECT_NEAR(Y(texts[0]), 200, 5);  // at the top of the box
}

TEST_F(ZoGameLogTest, ARenderShowsTheRowsAnewInTheSameTexts) {
    Log(2);
    auto log = Place("5", "asc");
    Log(1);
    log->Render(nullptr, false, false);
    EXPECT_EQ(Shown(*log), (std::vector<std::string>{"T1", "C1", "T2", "C2", "T1", "C1"}));
    log->Render(nullptr, true, false);  // a language change measures and lays out anew
    EXPECT_EQ(Shown(*log), (std::vector<std::string>{"T1", "C1", "T2", "C2", "T1", "C1"}));
    EXPECT_EQ(log->GetGameObject()->ChildCount(), 6u);

    const std::vector<std::shared_ptr<ZoText>> texts = log->_elements;
    log->Destroy();
    EXPECT_TRUE(log->_elements.empty());
    for (const auto& text : texts) EXPECT_EQ(text->_lifecycle, "destroyed");
}

TEST_F(ZoGameLogTest, OnlyTheRowsInAndNearTheBoxAreLaidOut) {
    LogMany(3000);
    auto log = Place("3000", "asc");
    EXPECT_EQ(log->RowCount(), 3000u);
    // The box is 400 high and a row about 110: a box above and below it are laid out as well.
    EXPECT_LT(log->_elements.size(), 40u);
    EXPECT_LT(log->MeasuredRows(), 20u);
    EXPECT_EQ(Shown(*log).front(), "T1");

    // Scrolling far down measures the rows passed in order and shows the rows then in the box, in
    // texts reused from the rows that left it.
    for (int i = 0; i < 200; ++i) Drag(*log, 100);
    EXPECT_FLOAT_EQ(log->ScrollOffset(), 20000);
    EXPECT_GT(log->FirstShownRow(), 150u);
    EXPECT_LT(log->MeasuredRows(), 220u);
    EXPECT_LT(log->GetGameObject()->ChildCount(), 60u);
    // The first row laid out is the one at the scroll position, placed where the stack puts it.
    const std::size_t row = log->FirstShownRow();
    EXPECT_EQ(log->_elements.front()->parsedText, "T" + std::to_string(row + 1));
    for (std::size_t i = 0; i + 2 < log->_elements.size(); i += 2) {
        EXPECT_EQ(log->_elements[i + 2]->parsedText, "T" + std::to_string(row + 2 + i / 2));
        EXPECT_GT(Y(log->_elements[i]), Y(log->_elements[i + 2]));
    }
}

TEST_F(ZoGameLogTest, ARerenderKeepsTheReadersPosition) {
    LogMany(50);
    auto log = Place("50", "asc");
    for (int i = 0; i < 30; ++i) Drag(*log, 100);
    const std::string firstText = log->_elements.front()->parsedText;
    const float firstY = Y(log->_elements.front());
    // Reason per row: a click binding re-renders the scene, a language change re-renders translated.
    for (bool forTranslate : {false, true}) {
        log->Render(nullptr, forTranslate, false);
        EXPECT_FLOAT_EQ(log->ScrollOffset(), 3000) << forTranslate;
        EXPECT_EQ(log->_elements.front()->parsedText, firstText) << forTranslate;
        EXPECT_FLOAT_EQ(Y(log->_elements.front()), firstY) << forTranslate;
    }
}

TEST_F(ZoGameLogTest, DraggingScrollsWithinBoundsAndSuppressesFastForward) {
    Log(4);
    auto log = Place("4", "asc");
    ASSERT_TRUE(log->inputEnabled);
    ASSERT_TRUE(log->dragDropHandler.Get());
    LoadingCycle* ring = LoadingCycle::Singleton();
    ring->Display(true);

    const float boxTop = 200;  // half the box height above its middle, where the texts are laid out from
    const float top = Y(log->_elements.front());
    Drag(*log, boxTop - top - 1);  // the first text would come below the top of the box
    EXPECT_FLOAT_EQ(Y(log->_elements.front()), top);
    EXPECT_TRUE(App::preventQuickPlay);
    EXPECT_FALSE(ring->GetObject()->ActiveSelf());

    std::vector<float> before;
    for (const auto& text : log->_elements) before.push_back(Y(text));
    Drag(*log, 30);  // every text moves with the pointer
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_FLOAT_EQ(Y(log->_elements[i]), before[i] + 30);
    // Past the end: the last text may come up to one of its heights below the top of the box.
    const float room = boxTop - Y(log->_elements.back()) - log->_elements.back()->GetRectTransform()->sizeDelta.y;
    Drag(*log, room + 1);
    EXPECT_FLOAT_EQ(Y(log->_elements.front()), top + 30);
    Drag(*log, room);
    EXPECT_FLOAT_EQ(Y(log->_elements.front()), top + 30 + room);
}

TEST_F(ZoGameLogTest, DraggingAnEmptyLogOnlySuppressesFastForward) {
    auto log = Place("3", "asc");
    EXPECT_TRUE(log->_elements.empty());
    Drag(*log, 20);
    EXPECT_TRUE(App::preventQuickPlay);
}

}  // namespace
}  // namespace ElementTests
