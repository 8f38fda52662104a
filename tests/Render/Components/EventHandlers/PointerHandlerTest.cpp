/*
 * Checks the action lists behind the pointer and drag handlers, first alone and then fed by real
 * pointer frames. A list runs its actions in the order they were added, works on the state it had
 * when the event began, and keeps going after an action throws. The delivery tests put both
 * handlers on one box and compare the log of their lists, so the order of events across the two
 * components is checked as well.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Render/Components/EventHandlers/DragDropHandler.h"
#include "Render/Components/EventHandlers/PointerHandler.h"
#include "tests/Engine/UI/UITestScene.h"
#include "tests/support/TestSupport.h"

using Engine::UI::PointerEventData;
using Render::DragDropHandler;
using Render::MakePointerAction;
using Render::PointerAction;
using Render::PointerActionList;
using Render::PointerHandler;

namespace {

TEST(PointerActionList, AddsInOrderAndRemovesTheLastOccurrence) {
    std::vector<std::string> log;
    PointerAction a = MakePointerAction([&](PointerEventData&) { log.push_back("a"); });
    PointerAction b = MakePointerAction([&](PointerEventData&) { log.push_back("b"); });
    PointerActionList list;
    PointerEventData e;
    list.Invoke(e);  // empty: nothing
    list.Add(a);
    list.Add(b);
    list.Add(a);
    list.Invoke(e);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));

    // Had the first occurrence been removed, the log would read b, a. An equal-looking but newly
    // made action matches nothing, since actions are found by identity and not by what they do.
    log.clear();
    list.Remove(a);  // the last a goes, the first stays
    list.Remove(MakePointerAction([](PointerEventData&) {}));  // not listed: nothing
    list.Invoke(e);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST(PointerActionList, AnEventRunsTheListAsItBeganAndSurvivesAFailingAction) {
    TestSupport::ConsoleCapture console;
    std::vector<std::string> log;
    PointerActionList list;
    PointerAction late = MakePointerAction([&](PointerEventData&) { log.push_back("late"); });
    PointerAction second = MakePointerAction([&](PointerEventData&) { log.push_back("second"); });
    // Changes the list in the middle of its own event and then fails. The removed action still
    // runs in this event, the added one waits for the next, and the exception ends up on the
    // console instead of reaching the caller.
    PointerAction first = MakePointerAction([&](PointerEventData&) {
        log.push_back("first");
        list.Remove(second);
        list.Add(late);
        throw std::runtime_error("first broke");
    });
    list.Add(first);
    list.Add(second);
    PointerEventData e;
    list.Invoke(e);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(console.Contains("first broke"));
    log.clear();
    // The first event already added the late action, so a Clear that left anything behind would
    // show as extra log entries.
    list.Clear();
    list.Add(late);
    list.Invoke(e);
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

class HandlerDelivery : public ::testing::Test {
protected:
    UITest::Scene scene{800, 600};
    std::vector<std::string> log;

    // A box at the screen centre with both handlers, each list logging its event.
    void SetUp() override {
        auto* canvas = UITest::Scene::Canvas("c");
        auto* box = UITest::Scene::Box(canvas, "box", 0, 0, 200, 200);
        auto* pointer = box->AddComponent<PointerHandler>();
        auto* drag = box->AddComponent<DragDropHandler>();
        // The text is captured by value because each action outlives this call. Drag entries also
        // carry the horizontal movement, which makes a wrong delta visible in the log.
        const auto logging = [this](std::string what) {
            return MakePointerAction([this, what](PointerEventData& e) {
                log.push_back(what == "drag" ? "drag " + std::to_string(static_cast<int>(e.delta.x)) : what);
            });
        };
        pointer->OnPointerEnterHandler.Add(logging("enter"));
        pointer->OnPointerExitHandler.Add(logging("exit"));
        pointer->OnPointerDownHandler.Add(logging("down"));
        pointer->OnPointerUpHandler.Add(logging("up"));
        pointer->OnPointerClickHandler.Add(logging("click"));
        drag->OnBeginDragHandler.Add(logging("begindrag"));
        drag->OnDragHandler.Add(logging("drag"));
        drag->OnEndDragHandler.Add(logging("enddrag"));
        drag->OnDropHandler.Add(logging("drop"));
        // Movement has to pass 10 before a press becomes a drag; the 40 used below is well beyond
        // it.
        Engine::UI::EventSystem::SetDragThreshold(10);
    }
};

TEST_F(HandlerDelivery, AClickIsDownUpClickAndADragIsNoClick) {
    scene.Click(400, 300);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "up", "click"}));

    // The pointer is still over the box after the click, so no second enter is expected.
    log.clear();
    scene.Frame(400, 300, true);
    scene.Frame(440, 300);
    scene.Frame(440, 300, false);
    // The box is both the dragged object and the drop target, so it receives drop as well as
    // enddrag, with drop first. The click is missing because the press turned into a drag.
    EXPECT_EQ(log, (std::vector<std::string>{"down", "begindrag", "drag 40", "up", "drop", "enddrag"}));

    log.clear();
    // The box spans 300 to 500 across and 200 to 400 in height, so this point lies outside it.
    scene.Frame(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"exit"}));
}

}  // namespace
