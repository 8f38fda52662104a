/*
 * Drives a pager, its page dots and a slider with pointer frames on a live 800 x 600 scene and
 * checks the page or value, the change events and the resulting rectangles. The pager tests share
 * a fixture whose constructor builds the pages and runs one frame, so a test starts from a
 * laid-out pager on page 0. Time moves by 20 ms a frame there, which makes the length of a glide
 * countable in frames. The slider test needs no component updates and sends pointer frames alone.
 */
#include <gtest/gtest.h>

#include "Engine/UI/Layout.h"
#include "Engine/UI/PageDots.h"
#include "Engine/UI/ScrollPage.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "tests/Engine/UI/UITestScene.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// A frame with components' Update and LateUpdate, on a 20 ms clock.
void Tick(UITest::Scene& scene, float x, float y, std::optional<bool> button = std::nullopt) {
    // The pointer frame comes first, so Update and LateUpdate work on this frame's input. Without
    // a button argument the button stays as it was, which is how a drag keeps it held between
    // press and release.
    scene.Frame(x, y, button);
    SceneManager::RunUpdate();
    SceneManager::RunLateUpdate();
}

// A 400 x 200 pager centred on an 800 x 600 screen (screen x 200..600) with `pages` pages.
struct Pager {
    UITest::Scene scene{800, 600};
    Object* canvas = UITest::Scene::Canvas("c");
    Object* view = UITest::Scene::Box(canvas, "pager", 0, 0, 400, 200);
    Object* content = Object::Create("content", view);
    ScrollPage* pager = nullptr;
    std::vector<int> changes;

    explicit Pager(int pages) {
        Time::SetFixedStep(20);
        // The pages start at 10 x 10, so a page found at 400 x 200 was sized by the pager.
        for (int i = 0; i < pages; i++) UITest::Scene::Box(content, "page" + std::to_string(i), 0, 0, 10, 10);
        pager = view->AddComponent<ScrollPage>();
        pager->content = content;
        // The listener captures this, so the fixture must stay where it was built. It is added
        // before the first frame and would also record an event raised at start-up.
        pager->onPageChanged.AddListener([this](int p) { changes.push_back(p); });
        Tick(scene, 0, 0);
    }
    float ContentX() { return content->Transform().anchoredPosition.x; }
    // Press at x, move to toX in steps of 20 px, release; then frames until the glide ends.
    void Drag(float x, float toX) {
        Tick(scene, x, 300, true);
        float step = toX > x ? 20.0f : -20.0f;
        for (float at = x + step; (step > 0 ? at <= toX : at >= toX); at += step) Tick(scene, at, 300);
        Tick(scene, toX, 300, false);
        // The cap of 30 frames, 600 ms, keeps a glide that never ends from hanging the test.
        for (int i = 0; i < 30 && pager->IsMoving(); i++) Tick(scene, toX, 300);
    }
};

}  // namespace

TEST(ScrollPage, LaysPagesOutSideBySideAtTheViewportSize) {
    Pager p(3);
    EXPECT_EQ(p.pager->PageCount(), 3);
    for (int i = 0; i < 3; i++) {
        auto r = *Layout::ScreenRect(*p.content->GetChild(static_cast<std::size_t>(i)));
        EXPECT_NEAR(r.x, 200 + 400 * i, 0.01) << i;
        EXPECT_NEAR(r.width, 400, 0.01) << i;
        EXPECT_NEAR(r.height, 200, 0.01) << i;
    }
    // A page added later is laid out by the next frame.
    UITest::Scene::Box(p.content, "page3", 0, 0, 10, 10);
    Tick(p.scene, 0, 0);
    EXPECT_EQ(p.pager->PageCount(), 4);
    EXPECT_NEAR(Layout::ScreenRect(*p.content->GetChild(3))->x, 1400, 0.01);
    EXPECT_NEAR(Layout::ScreenRect(*p.content)->width, 1600, 0.01);
}

TEST(ScrollPage, SnapsToAPageWhenADragEnds) {
    struct Case {
        const char* reason;
        float from, to;  // screen x of the drag
        int startPage, page;
    };
    // A page is 400 px wide, so 500 to 440 is 15% of it, 500 to 400 is 25% and 580 to 300 is 70%.
    // The last two cases pull past an end, where there is no page to turn to.
    const Case cases[] = {
        {"a short drag (15% of a page) falls back", 500, 440, 0, 0},
        {"past the threshold (25%) the next page comes", 500, 400, 0, 1},
        {"past half a page it is the nearest page", 580, 300, 0, 1},
        {"dragging right goes back a page", 300, 400, 1, 0},
        {"before the first page it stays on the first", 300, 580, 0, 0},
        {"beyond the last page it stays on the last", 580, 220, 2, 2},
    };
    for (const Case& c : cases) {
        Pager p(3);
        p.pager->GoToPage(c.startPage, false);
        // Going to the start page may itself raise an event, so the list is emptied to leave the
        // drag's own: one if the page changes, none if it falls back.
        p.changes.clear();
        p.Drag(c.from, c.to);
        EXPECT_EQ(p.pager->Page(), c.page) << c.reason;
        EXPECT_FALSE(p.pager->IsMoving()) << c.reason;
        EXPECT_NEAR(p.ContentX(), -400.0f * c.page, 0.01) << c.reason;
        EXPECT_EQ(p.changes, c.page == c.startPage ? std::vector<int>{} : std::vector<int>{c.page}) << c.reason;
    }
}

TEST(ScrollPage, GlidesOverTheSnapDurationAndClampsPageNumbers) {
    Pager p(3);
    p.pager->GoToPage(2);
    EXPECT_EQ(p.pager->Page(), 2);
    Tick(p.scene, 0, 0);
    // Part way after one 20 ms frame of 250 ms.
    EXPECT_LT(p.ContentX(), 0);
    EXPECT_GT(p.ContentX(), -800);
    // With the frame above this makes 14 frames or 280 ms, just over the 250 ms of the glide.
    for (int i = 0; i < 13; i++) Tick(p.scene, 0, 0);
    EXPECT_NEAR(p.ContentX(), -800, 0.01);
    // 7 is clamped to page 2, which is already the current one, so no event follows; -1 is clamped
    // to 0 and adds one.
    p.pager->GoToPage(7, false);
    EXPECT_EQ(p.pager->Page(), 2);
    p.pager->GoToPage(-1, false);
    EXPECT_EQ(p.pager->Page(), 0);
    EXPECT_EQ(p.changes, (std::vector<int>{2, 0}));
}

TEST(PageDots, FollowThePagerAndTurnItsPages) {
    Pager p(3);
    auto* index = Object::Create("dots", p.canvas);
    index->Transform().anchoredPosition = {0, -250};
    index->AddComponent<ToggleGroup>();
    auto* dots = index->AddComponent<PageDots>();
    dots->pager = p.pager;
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; i++) {
        auto* o = UITest::Scene::Box(index, "Toggle_" + std::to_string(i), i * 50.0f, 0, 40, 40);
        auto* t = o->AddComponent<Toggle>();
        // All toggles start off, so the one found on after the next frame was switched on by the
        // dots component.
        t->isOn = false;
        t->SetGroup(index->GetComponent<ToggleGroup>());
        toggles.push_back(t);
    }
    Tick(p.scene, 0, 0);
    EXPECT_TRUE(toggles[0]->isOn);
    EXPECT_FALSE(toggles[1]->isOn);

    p.Drag(500, 380);  // to page 1
    EXPECT_EQ(p.pager->Page(), 1);
    EXPECT_FALSE(toggles[0]->isOn);
    EXPECT_TRUE(toggles[1]->isOn);

    // Clicking the third dot (screen centre 400 + 100, 300 + 250 from the bottom) turns to page 2.
    Tick(p.scene, 500, 50, true);
    Tick(p.scene, 500, 50, false);
    EXPECT_EQ(p.pager->Page(), 2);
    EXPECT_TRUE(toggles[2]->isOn);
    EXPECT_FALSE(toggles[1]->isOn);
}

TEST(ScrollPage, CopiesOfATemplatePointIntoTheCopy) {
    Pager p(2);
    auto* index = Object::Create("dots", p.view);
    index->AddComponent<PageDots>()->pager = p.pager;
    // The original has already run its first frame, so it stays on page 0, while the copy still
    // has its start ahead and opens on page 1.
    p.pager->startingPage = 1;
    Object* copy = Instantiate(*p.view, p.canvas);
    auto* pager = copy->GetComponent<ScrollPage>();
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->content.Get(), copy->FindChild("content"));
    EXPECT_EQ(copy->FindChild("dots")->GetComponent<PageDots>()->pager.Get(), pager);
    Tick(p.scene, 0, 0);
    EXPECT_EQ(pager->Page(), 1);
    EXPECT_EQ(p.pager->Page(), 0);
}

TEST(Slider, PressAndDragSetTheValueAlongTheTrack) {
    UITest::Scene scene(800, 600);
    auto* canvas = UITest::Scene::Canvas("c");
    auto* o = UITest::Scene::Box(canvas, "slider", 0, 0, 200, 20);  // screen x 300..500
    auto* fill = UITest::Scene::Box(o, "fill", 0, 0, 0, 0);
    fill->Transform().Stretch();
    auto* handle = UITest::Scene::Box(o, "handle", 0, 0, 10, 20);
    auto* s = o->AddComponent<Slider>();
    s->fillRect = fill;
    s->handleRect = handle;
    s->minValue = 0;
    s->maxValue = 10;
    s->wholeNumbers = true;
    std::vector<float> values;
    s->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    // The track runs from 300 to 500, so 340 is 40 / 200 = 20% of 0..10, or 2. The fill is 40 px
    // wide and the 10 px handle is centred on 340, which puts its left edge at 335.
    scene.Frame(340, 300, true);  // 20% along
    EXPECT_EQ(s->Value(), 2);
    EXPECT_NEAR(Layout::ScreenRect(*fill)->width, 40, 0.01);
    EXPECT_NEAR(Layout::ScreenRect(*handle)->x, 335, 0.01);
    scene.Frame(360, 300);
    scene.Frame(452, 300);  // 76%: rounds to 8
    scene.Frame(700, 300);  // past the end: the maximum
    scene.Frame(700, 300, false);
    EXPECT_EQ(s->Value(), 10);
    EXPECT_NEAR(Layout::ScreenRect(*fill)->width, 200, 0.01);
    EXPECT_EQ(values, (std::vector<float>{2, 3, 8, 10}));

    // Reversed, the start edge is on the right; not interactable, the pointer does nothing.
    s->direction = Slider::Direction::RightToLeft;
    // Counted from the right edge this is (500 - 340) / 200 = 80%, or 8, and the fill now runs
    // from 340 to 500.
    scene.Click(340, 300);
    EXPECT_EQ(s->Value(), 8);
    EXPECT_NEAR(Layout::ScreenRect(*fill)->x, 340, 0.01);
    s->interactable = false;
    scene.Click(480, 300);
    EXPECT_EQ(s->Value(), 8);
    // Set from code: clamped, and no event without notification.
    s->SetValue(-5, false);
    EXPECT_EQ(s->Value(), 0);
    EXPECT_EQ(values.back(), 8);
}
