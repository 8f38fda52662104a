/*
 * Runs the layout groups and the size fitter on a live scene and compares where the children end
 * up. A test builds boxes under a canvas, adds a group, sets its options and then runs a layout
 * pass, either Rebuild on one object or RunAll, before it reads any rectangle. Child rectangles
 * are turned into offsets from the top-left corner of their group, so the expected numbers follow
 * from padding, spacing and sizes, wherever the group stands on the screen.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "tests/Engine/UI/UITestScene.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

struct Box {
    float x, y, w, h;  // from the group's top-left corner, y downwards
};

// Both objects must lie under a canvas, because ScreenRect returns nothing for one outside and the
// result is dereferenced directly.
Box Relative(Object& child, Object& group) {
    auto c = *Layout::ScreenRect(child);
    auto g = *Layout::ScreenRect(group);
    return {c.x - g.x, c.y - g.y, c.width, c.height};
}

// A 300 x 400 group with padding 10 (sides) and 20 (top, bottom) and children of 100 x 50 and 80 x 30.
struct Fixture {
    // Members are initialised in the order they are declared: the scene must exist before objects
    // are made in it, the canvas before the group and the group before its children. Keep this
    // order.
    UITest::Scene scene{800, 600};
    Object* canvas = UITest::Scene::Canvas("c");
    Object* group = UITest::Scene::Box(canvas, "group", 0, 0, 300, 400);
    Object* a = UITest::Scene::Box(group, "a", 0, 0, 100, 50);
    Object* b = UITest::Scene::Box(group, "b", 0, 0, 80, 30);
};

template <class G>
G* AddGroup(Object* o, float spacing = 5) {
    auto* g = o->AddComponent<G>();
    g->padding = {10, 10, 20, 20};
    // A grid takes its spacing as a pair, so the single number goes to rows and columns, and grid
    // cases set their own.
    if constexpr (!std::is_same_v<G, GridLayoutGroup>) g->spacing = spacing;
    return g;
}

LayoutElement* Element(Object* o, float minW, float prefW, float flexW) {
    auto* e = o->AddComponent<LayoutElement>();
    e->minWidth = minW;
    e->preferredWidth = prefW;
    e->flexibleWidth = flexW;
    return e;
}

void ExpectBox(const Box& got, const Box& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01) << what;
    EXPECT_NEAR(got.y, want.y, 0.01) << what;
    EXPECT_NEAR(got.w, want.w, 0.01) << what;
    EXPECT_NEAR(got.h, want.h, 0.01) << what;
}

}  // namespace

TEST(LayoutGroup, PlacesChildrenByTheTable) {
    struct Case {
        const char* reason;
        std::function<void(Fixture&)> setup;
        Box a, b;
    };
    // The boxes follow from an inner area of 280 x 360. In a plain column b starts at 20 + 50 + 5
    // = 75. Centred, the first child starts at 20 + (360 - 85) / 2 = 157.5 down and 10 + (280 -
    // 100) / 2 = 100 across.
    const Case cases[] = {
        {"a column keeps child sizes and starts at the padding",
         [](Fixture& f) { AddGroup<VerticalLayoutGroup>(f.group); }, {10, 20, 100, 50}, {10, 75, 80, 30}},
        {"centred: the block of 85 sits in the middle of 360, each child centred across",
         [](Fixture& f) { AddGroup<VerticalLayoutGroup>(f.group)->childAlignment = Text::TextAnchor::MiddleCenter; },
         {100, 157.5f, 100, 50}, {110, 212.5f, 80, 30}},
        {"lower right: the block ends at the bottom padding",
         [](Fixture& f) { AddGroup<VerticalLayoutGroup>(f.group)->childAlignment = Text::TextAnchor::LowerRight; },
         {190, 295, 100, 50}, {210, 350, 80, 30}},
        {"controlled, expanded width fills the inner width",
         [](Fixture& f) {
             auto* g = AddGroup<VerticalLayoutGroup>(f.group);
             g->childControlWidth = g->childForceExpandWidth = true;
         },
         {10, 20, 280, 50}, {10, 75, 280, 30}},
        {"controlled, expanded height shares the column evenly (nothing preferred)",
         [](Fixture& f) {
             // The spacing comes off first: (360 - 5) / 2 = 177.5 for each child, and b starts at
             // 20 + 177.5 + 5 = 202.5.
             auto* g = AddGroup<VerticalLayoutGroup>(f.group);
             g->childControlHeight = g->childForceExpandHeight = true;
         },
         {10, 20, 100, 177.5f}, {10, 202.5f, 80, 177.5f}},
        {"a row keeps sizes and goes left to right",
         [](Fixture& f) { AddGroup<HorizontalLayoutGroup>(f.group); }, {10, 20, 100, 50}, {115, 20, 80, 30}},
        {"short of room: halfway from the minimum (50, 50) to the preferred (100, 200) widths",
         [](Fixture& f) {
             // This leaves an inner width of 200, between the minimum total of 100 and the
             // preferred total of 300. The room covers (200 - 100) / (300 - 100) = half the gap,
             // so a gets 50 + 25 = 75 and b gets 50 + 75 = 125.
             f.group->Transform().sizeDelta.x = 220;
             AddGroup<HorizontalLayoutGroup>(f.group, 0)->childControlWidth = true;
             Element(f.a, 50, 100, -1);
             Element(f.b, 50, 200, -1);
         },
         {10, 20, 75, 50}, {85, 20, 125, 30}},
        {"room to spare goes to the flexible child only",
         [](Fixture& f) {
             // Of the inner 280, spacing takes 5 and the preferred widths 100. The 175 left over
             // all go to a, which becomes 225 wide, and b starts at 10 + 225 + 5 = 240.
             AddGroup<HorizontalLayoutGroup>(f.group)->childControlWidth = true;
             Element(f.a, -1, 50, 1);
             Element(f.b, -1, 50, -1);
         },
         {10, 20, 225, 50}, {240, 20, 50, 30}},
        {"force-expand without control spreads kept sizes over equal shares of the room",
         [](Fixture& f) {
             auto* g = AddGroup<HorizontalLayoutGroup>(f.group, 0);
             // The children need 180 of 280, so each slot grows by 50, to 150 and 130, while the
             // children keep their widths. The alignment centres them in their slots: a at 10 + 25
             // = 35, b at 10 + 150 + 25 = 185.
             g->childForceExpandWidth = true;
             g->childAlignment = Text::TextAnchor::UpperCenter;
         },
         {35, 20, 100, 50}, {185, 20, 80, 30}},
        {"a grid of two columns sizes children to the cell",
         [](Fixture& f) {
             auto* g = AddGroup<GridLayoutGroup>(f.group);
             g->cellSize = {120, 60};
             g->spacing = {10, 5};
             g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
         },
         {10, 20, 120, 60}, {140, 20, 120, 60}},
        {"a grid starting at the lower right fills leftwards from the bottom",
         [](Fixture& f) {
             auto* g = AddGroup<GridLayoutGroup>(f.group);
             g->cellSize = {120, 60};
             g->spacing = {10, 5};
             g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
             // The corner changes the filling order, not the place of the block: the cells still
             // cover x 10 to 260, but a now takes the right one.
             g->startCorner = GridLayoutGroup::Corner::LowerRight;
         },
         {140, 20, 120, 60}, {10, 20, 120, 60}},
        {"a flexible grid puts as many columns as fit (one of 200 in 280), so the cells stack",
         [](Fixture& f) { AddGroup<GridLayoutGroup>(f.group)->cellSize = {200, 60}; }, {10, 20, 200, 60}, {10, 80, 200, 60}},
    };
    for (const Case& c : cases) {
        Fixture f;
        c.setup(f);
        LayoutRebuilder::Rebuild(*f.group);
        ExpectBox(Relative(*f.a, *f.group), c.a, std::string(c.reason) + " (a)");
        ExpectBox(Relative(*f.b, *f.group), c.b, std::string(c.reason) + " (b)");
    }
}

TEST(LayoutGroup, SkipsInactiveAndIgnoredChildren) {
    Fixture f;
    AddGroup<VerticalLayoutGroup>(f.group);
    auto* hidden = UITest::Scene::Box(f.group, "hidden", 0, 0, 10, 10);
    hidden->SetActive(false);
    // The inactive and the ignored child both come between b and a in sibling order, so counting
    // either would push a below 20 + 30 + 5 = 55.
    auto* free = UITest::Scene::Box(f.group, "free", 33, 44, 10, 10);
    free->AddComponent<LayoutElement>()->ignoreLayout = true;
    f.group->Transform().sizeDelta = {300, 400};
    f.a->SetSiblingIndex(3);  // a goes last: b, hidden, free, a
    LayoutRebuilder::Rebuild(*f.group);
    ExpectBox(Relative(*f.b, *f.group), {10, 20, 80, 30}, "b first");
    ExpectBox(Relative(*f.a, *f.group), {10, 55, 100, 50}, "a right after b");
    EXPECT_EQ(free->Transform().anchoredPosition, (Vector2{33, 44}));
}

TEST(ContentSizeFitter, FitsToTheGroupAndTheParentSeesItInTheSamePass) {
    Fixture f;
    // The group box is a section of an outer column; a second section follows it.
    auto* outer = UITest::Scene::Box(f.canvas, "outer", 0, 0, 400, 600);
    AddGroup<VerticalLayoutGroup>(outer, 30);
    f.group->SetParent(outer);
    auto* next = UITest::Scene::Box(outer, "next", 0, 0, 300, 100);
    AddGroup<VerticalLayoutGroup>(f.group);
    auto* fitter = f.group->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // One pass has to be enough: the inner group is fitted to 125 before the outer column places
    // the section after it.
    LayoutRebuilder::RunAll();
    // 20 + 50 + 5 + 30 + 20
    EXPECT_NEAR(Layout::ScreenRect(*f.group)->height, 125, 0.01);
    ExpectBox(Relative(*next, *outer), {10, 20 + 125 + 30, 300, 100}, "the next section follows the fitted height");

    // Switched off the section keeps its size; switched on it fits at once.
    fitter->SetEnabled(false);
    // With this child the fitted height would be 125 + 5 + 100 = 230. It stays at 125 while the
    // fitter is off, and enabling the fitter reaches 230 with no further pass.
    UITest::Scene::Box(f.group, "c", 0, 0, 50, 100);
    LayoutRebuilder::RunAll();
    EXPECT_NEAR(Layout::ScreenRect(*f.group)->height, 125, 0.01);
    fitter->SetEnabled(true);
    EXPECT_NEAR(Layout::ScreenRect(*f.group)->height, 230, 0.01);
    fitter->verticalFit = ContentSizeFitter::FitMode::MinSize;
    // Applies the new mode directly, without a pass. The group does not control child heights, so
    // the children's own heights count as minimum and preferred alike.
    fitter->SetLayoutVertical();
    EXPECT_NEAR(Layout::ScreenRect(*f.group)->height, 230, 0.01) << "kept sizes are also the minimum";
}

TEST(ContentSizeFitter, FitsALabelWidthThenItsWrappedHeight) {
    UITest::Scene scene(800, 600);
    auto* canvas = UITest::Scene::Canvas("c");
    auto* column = UITest::Scene::Box(canvas, "column", 0, 0, 120, 400);
    auto* g = column->AddComponent<VerticalLayoutGroup>();
    g->childControlWidth = g->childControlHeight = true;
    auto* fitter = column->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* textObj = Object::Create("text", column);
    auto* label = textObj->AddComponent<Label>();
    label->fontSize = 20;
    label->text = "one two three four five six seven eight nine ten";
    LayoutRebuilder::Rebuild(*column);
    // The width is set first, so the height is that of the text wrapped at 120.
    ASSERT_GT(label->LineCount(), 1);
    EXPECT_NEAR(Layout::ScreenRect(*textObj)->width, 120, 0.01);
    EXPECT_NEAR(Layout::ScreenRect(*column)->height, label->PreferredHeight(), 0.01);
    label->text = "one";
    LayoutRebuilder::RunAll();
    EXPECT_NEAR(Layout::ScreenRect(*column)->height, label->PreferredHeight(), 0.01);
    EXPECT_EQ(label->LineCount(), 1);
}
