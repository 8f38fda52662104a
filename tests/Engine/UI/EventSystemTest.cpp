#include <gtest/gtest.h>

#include <cmath>

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/RectMask.h"
#include "tests/Engine/UI/UITestScene.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

std::vector<std::string> g_log;

// Records every pointer event it gets as "object:event".
class Recorder : public ComponentOf<Recorder>,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
public:
    void Log(const char* what) { g_log.push_back(GetObject()->Name() + ":" + what); }
    void OnPointerEnter(PointerEventData&) override { Log("enter"); }
    void OnPointerExit(PointerEventData&) override { Log("exit"); }
    void OnPointerDown(PointerEventData&) override { Log("down"); }
    void OnPointerUp(PointerEventData&) override { Log("up"); }
    void OnPointerClick(PointerEventData&) override { Log("click"); }
    void OnBeginDrag(PointerEventData&) override { Log("begindrag"); }
    void OnDrag(PointerEventData& e) override {
        g_log.push_back(GetObject()->Name() + ":drag " + std::to_string(static_cast<int>(e.delta.x)) + "," +
                        std::to_string(static_cast<int>(e.delta.y)));
    }
    void OnEndDrag(PointerEventData&) override { Log("enddrag"); }
    void OnDrop(PointerEventData&) override { Log("drop"); }
};

// Only clicks.
class ClickOnly : public ComponentOf<ClickOnly>, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { g_log.push_back(GetObject()->Name() + ":click"); }
};

std::string TopAt(float x, float y) {
    auto hits = EventSystem::RaycastAll({x, y});
    return hits.empty() ? "" : hits.front().object->Name();
}

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    UITest::Scene scene{800, 600};
};

}  // namespace

TEST_F(EventSystemTest, RaycastOrderAcrossCanvasesMasksAndGroups) {
    // Screen centre is (400, 300). "low" draws first, "high" on top of it, whatever the tree order.
    auto* high = UITest::Scene::Canvas("high", 5);
    auto* low = UITest::Scene::Canvas("low", 1);
    UITest::Scene::Box(low, "lowBox", 0, 0, 200, 200);
    UITest::Scene::Box(high, "highBox", 50, 0, 100, 100);
    // Later siblings are on top within a canvas.
    UITest::Scene::Box(low, "lowTop", -50, 0, 50, 50);
    // A mask clips its children's hits: the child reaches outside the mask.
    auto* mask = UITest::Scene::Box(low, "mask", -300, 200, 100, 100);
    mask->AddComponent<RectMask>();
    mask->GetComponent<Image>()->raycastTarget = false;
    UITest::Scene::Box(mask, "masked", 50, 0, 200, 50);
    // A group that does not block raycasts lets hits through to what is under it.
    auto* ghost = UITest::Scene::Box(low, "ghost", 0, -200, 100, 100);
    ghost->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    UITest::Scene::Box(ghost, "ghostChild", 0, 0, 50, 50);
    auto* under = UITest::Scene::Box(low, "blocker", 250, -200, 100, 100);
    under->SetAsFirstSibling();
    // A nested canvas that overrides sorting with a lower order draws (and is hit) below "low".
    auto* nested = UITest::Scene::Canvas("nested", 0, low);
    UITest::Scene::Box(nested, "nestedBox", -50, 75, 100, 100);

    struct Case {
        float x, y;
        const char* top;
    } cases[] = {
        {460, 300, "highBox"},   // both canvases: the higher order wins
        {360, 300, "lowTop"},    // inside one canvas: the later sibling wins
        {420, 380, "lowBox"},    // only the low canvas
        {100, 500, "masked"},    // inside the mask
        {190, 500, ""},          // the masked child outside its mask: nothing
        {400, 100, ""},          // a non-blocking group and its child: nothing
        {330, 390, "lowBox"},    // a lower nested canvas under "low"
        {330, 415, "nestedBox"}, // and its part outside lowBox
        {700, 700, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TopAt(c.x, c.y), c.top) << c.x << "," << c.y;

    // The ghost's blocksRaycasts off holds down the tree; ignoring parent groups breaks that off.
    ghost->GetChild(0)->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_EQ(TopAt(400, 100), "ghostChild");
    // An image that is no raycast target is not hit, nor is an inactive object or a disabled canvas raycaster.
    high->GetChild(0)->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(TopAt(460, 300), "lowBox");
    low->FindChild("lowTop")->SetActive(false);
    EXPECT_EQ(TopAt(360, 300), "lowBox");
    low->AddComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(TopAt(420, 380), "");
}

TEST_F(EventSystemTest, ClickIsPressAndReleaseOnTheSameHandler) {
    auto* canvas = UITest::Scene::Canvas("c");
    auto* a = UITest::Scene::Box(canvas, "a", -100, 0, 100, 100);
    auto* b = UITest::Scene::Box(canvas, "b", 100, 0, 100, 100);
    a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();

    scene.Click(300, 300);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:enter", "a:down", "a:up", "a:click"}));

    // Pressed on a, released on b: a drag from a dropped on b; up goes to a, no click.
    g_log.clear();
    scene.Frame(300, 300, true);
    scene.Frame(500, 300, false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:down", "a:exit", "b:enter", "a:begindrag", "a:drag 200,0", "a:up",
                                               "b:drop", "a:enddrag"}));
}

TEST_F(EventSystemTest, ClickCountGrowsForQuickPressesOnTheSameObject) {
    const int frames = static_cast<int>(std::lround(EventSystem::kDoubleClickSeconds * 1000 / UITest::Scene::kFrameMs));
    struct Case {
        const char* why;
        int idleFrames;  // frames between the first release and the second press
        float secondX;
        int expected;
    } cases[] = {
        {"pressed again at once", 0, 300, 2},
        {"pressed again just inside the interval", frames - 3, 300, 2},
        {"pressed again just past the interval", frames - 1, 300, 1},
        {"the second press is on another object", 0, 500, 1},
    };
    auto* canvas = UITest::Scene::Canvas("c");
    UITest::Scene::Box(canvas, "a", -100, 0, 100, 100)->AddComponent<ClickOnly>();
    UITest::Scene::Box(canvas, "b", 100, 0, 100, 100)->AddComponent<ClickOnly>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        for (int i = 0; i < frames + 1; ++i) scene.Step();  // forget earlier clicks
        scene.Click(300, 300);
        EXPECT_EQ(EventSystem::PointerData().clickCount, 1);
        for (int i = 0; i < c.idleFrames; ++i) scene.Step();
        scene.Frame(c.secondX, 300, true);
        EXPECT_EQ(EventSystem::PointerData().clickCount, c.expected);
        scene.Frame(c.secondX, 300, false);
    }
    // A third quick press counts three.
    for (int i = 0; i < frames + 1; ++i) scene.Step();
    scene.Click(500, 300);
    scene.Click(500, 300);
    scene.Frame(500, 300, true);
    EXPECT_EQ(EventSystem::PointerData().clickCount, 3);
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndIsNoClick) {
    auto* canvas = UITest::Scene::Canvas("c");
    auto* a = UITest::Scene::Box(canvas, "a", 0, 0, 400, 400);
    a->AddComponent<Recorder>();
    EventSystem::SetDragThreshold(10);

    scene.Frame(400, 300, true);
    scene.Frame(405, 300);  // below the threshold: no drag yet
    scene.Frame(415, 302);
    scene.Frame(415, 302);  // no movement: no drag event
    scene.Frame(420, 290);
    scene.Frame(420, 290, false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:enter", "a:down", "a:begindrag", "a:drag 10,2", "a:drag 5,-12",
                                               "a:up", "a:drop", "a:enddrag"}));

    // A small wobble stays a click.
    g_log.clear();
    scene.Frame(400, 300, true);
    scene.Frame(404, 303);
    scene.Frame(404, 303, false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:down", "a:up", "a:click"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndEnterExitFollowTheChain) {
    auto* canvas = UITest::Scene::Canvas("c");
    auto* outer = UITest::Scene::Box(canvas, "outer", 0, 0, 400, 400);
    outer->AddComponent<Recorder>();
    auto* mid = UITest::Scene::Box(outer, "mid", 0, 0, 200, 200);
    mid->AddComponent<ClickOnly>();
    UITest::Scene::Box(mid, "leaf", 0, 0, 50, 50);

    // The leaf has no handler: down bubbles to outer, the click to mid (nearest click handler). Since
    // the press went to outer, which is not mid, there is no click.
    scene.Click(400, 300);
    EXPECT_EQ(g_log, (std::vector<std::string>{"outer:enter", "outer:down", "outer:up"}));

    // The nearest click handler takes the press when nothing handles down.
    g_log.clear();
    outer->GetComponent<Recorder>()->SetEnabled(false);
    scene.Click(400, 300);
    EXPECT_EQ(g_log, (std::vector<std::string>{"mid:click"}));

    // Leaving every object exits them; a destroyed handler gets nothing.
    outer->GetComponent<Recorder>()->SetEnabled(true);
    g_log.clear();
    scene.Frame(10, 10);
    EXPECT_EQ(g_log, (std::vector<std::string>{"outer:exit"}));
}

TEST_F(EventSystemTest, PressSelectsAndPressingElsewhereDeselects) {
    class Selectee : public ComponentOf<Selectee>, public ISelectHandler, public IDeselectHandler {
    public:
        void OnSelect() override { g_log.push_back("select"); }
        void OnDeselect() override { g_log.push_back("deselect"); }
    };
    auto* canvas = UITest::Scene::Canvas("c");
    auto* a = UITest::Scene::Box(canvas, "a", -100, 0, 100, 100);
    UITest::Scene::Box(canvas, "b", 100, 0, 100, 100);
    a->AddComponent<Selectee>();
    EventSystem::SetSelectedGameObject(a);
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), a);
    scene.Click(300, 300);  // on a itself: stays selected
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), a);
    scene.Click(500, 300);
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), nullptr);
    EXPECT_EQ(g_log, (std::vector<std::string>{"select", "deselect"}));
}
