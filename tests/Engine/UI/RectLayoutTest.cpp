/*
 * Checks the layout arithmetic of RectLayout on hand-worked numbers, with no scene or renderer. A
 * set of LayoutFields and the parent's rectangle go in; LocalRect gives the child's rectangle
 * about its own pivot, and LocalToParent gives the map that carries it into the parent's space.
 * The tests join the two through Bounds, Corners or ContainsMapped, first unrotated, then turned
 * and scaled, then with maps multiplied down a chain of parents. Coordinates have y pointing up.
 */
#include <gtest/gtest.h>

#include "Engine/UI/RectLayout.h"

using namespace Engine;
using namespace Engine::UI;

namespace {
// x and y are the lower-left corner, so it spans -400 to 400 and -300 to 300.
const LayoutRect kParent{-400, -300, 800, 600};  // a parent with its pivot at its centre

// Both axes are checked even if the first one fails, and the text names the table row. The
// tolerance leaves room for float rounding.
void ExpectNear(Vector2 a, Vector2 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}
}  // namespace

TEST(RectLayout, AnchorsPivotsAndSizes) {
    struct Case {
        const char* name;
        // In order: lower anchor, upper anchor, pivot, anchored position, size delta.
        LayoutFields f;
        Vector2 size;
        Vector2 pivotInParent;
        LayoutRect inParent;  // the child's rectangle in the parent's space
    };
    // The last row by hand: the anchors span the full width and no height, so the size is 800 -
    // 100 = 700 by 0 + 30 = 30. The pivot's x of 1 picks the right end of the anchor span, 400,
    // and the offset (0, 10) gives (400, -290). The left edge is then 400 - 700 = -300.
    const Case cases[] = {
        {"centred", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}}, {100, 50}, {0, 0}, {-50, -25, 100, 50}},
        {"moved", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, -20}, {100, 50}}, {100, 50}, {10, -20}, {-40, -45, 100, 50}},
        {"top-left pivot", {{.5f, .5f}, {.5f, .5f}, {0, 1}, {-960, 540}, {100, 50}}, {100, 50}, {-960, 540},
         {-960, 490, 100, 50}},
        {"corner anchor", {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {20, 20}}, {20, 20}, {-395, -295}, {-395, -295, 20, 20}},
        {"stretched", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}}, {800, 600}, {0, 0}, {-400, -300, 800, 600}},
        {"stretched inset", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}}, {780, 560}, {0, 0},
         {-390, -280, 780, 560}},
        {"top band", {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 80}}, {800, 80}, {0, 300}, {-400, 220, 800, 80}},
        {"stretch with pivot off centre", {{0, 0}, {1, 0}, {1, 0}, {0, 10}, {-100, 30}}, {700, 30}, {400, -290},
         {-300, -290, 700, 30}},
    };
    for (const auto& c : cases) {
        ExpectNear(RectLayout::Size(kParent, c.f), c.size, c.name);
        ExpectNear(RectLayout::PivotInParent(kParent, c.f), c.pivotInParent, c.name);
        // Nothing is turned here, so the bounds of the mapped rectangle are the rectangle itself.
        LayoutRect b = RectLayout::Bounds(RectLayout::LocalRect(kParent, c.f), RectLayout::LocalToParent(kParent, c.f));
        ExpectNear(b.Min(), c.inParent.Min(), c.name);
        ExpectNear(b.Size(), c.inParent.Size(), c.name);
    }
}

TEST(RectLayout, RotationAndFlipsTurnAboutThePivot) {
    struct Case {
        const char* name;
        float rotation;
        Vector3 scale;
        Vector2 pivot;
        // The order is that of the corners before the turn, so a flip or turn moves them: after a
        // half turn the first one is at the upper right. For 330 degrees the upper-left corner (0,
        // 50) turns to (25, 43.301), and adding (200, 100) gives (225, 143.301).
        Vector2 corners[4];  // lower-left, upper-left, upper-right, lower-right of the local rect
    };
    // A 100 x 50 rectangle placed at (200, 100) in the parent.
    const Case cases[] = {
        {"plain", 0, {1, 1, 1}, {.5f, .5f}, {{150, 75}, {150, 125}, {250, 125}, {250, 75}}},
        {"quarter turn", 90, {1, 1, 1}, {.5f, .5f}, {{225, 50}, {175, 50}, {175, 150}, {225, 150}}},
        {"half turn", 180, {1, 1, 1}, {.5f, .5f}, {{250, 125}, {250, 75}, {150, 75}, {150, 125}}},
        {"web angle 30 as 330", 330, {1, 1, 1}, {0, 0},
         {{200, 100}, {225, 143.301f}, {311.603f, 93.301f}, {286.603f, 50}}},
        {"flip x", 0, {-1, 1, 1}, {.5f, .5f}, {{250, 75}, {250, 125}, {150, 125}, {150, 75}}},
        {"flip y about top-left pivot", 0, {1, -1, 1}, {0, 1}, {{200, 150}, {200, 100}, {300, 100}, {300, 150}}},
        {"double scale", 0, {2, 2, 1}, {0, 0}, {{200, 100}, {200, 200}, {400, 200}, {400, 100}}},
    };
    for (const auto& c : cases) {
        LayoutFields f;
        f.pivot = c.pivot;
        f.sizeDelta = {100, 50};
        f.anchoredPosition = {200, 100};
        f.rotationZ = c.rotation;
        f.scale = c.scale;
        Vector2 got[4];
        RectLayout::Corners(RectLayout::LocalRect(kParent, f), RectLayout::LocalToParent(kParent, f), got);
        for (int i = 0; i < 4; ++i) ExpectNear(got[i], c.corners[i], std::string(c.name) + " corner " + std::to_string(i));
    }
}

TEST(RectLayout, NestedMapsAndHitTesting) {
    // Parent turned a quarter, child offset along the parent's x: the child ends up above.
    LayoutFields parent;
    parent.sizeDelta = {200, 100};
    parent.rotationZ = 90;
    LayoutFields child;
    child.sizeDelta = {20, 20};
    child.anchoredPosition = {50, 0};
    LayoutRect screen{0, 0, 1000, 1000};
    LayoutFields root;
    // Both anchors and the pivot in the lower-left corner make the root's space coincide with the
    // screen's.
    root.anchorMin = {0, 0};
    root.anchorMax = {0, 0};
    root.pivot = {0, 0};
    root.sizeDelta = {1000, 1000};
    Affine2 rootM = RectLayout::LocalToParent(screen, root);
    LayoutRect rootRect = RectLayout::LocalRect(screen, root);
    // The right-hand map applies first: parent space to root space, then root space to the screen.
    Affine2 parentM = rootM * RectLayout::LocalToParent(rootRect, parent);
    LayoutRect parentRect = RectLayout::LocalRect(rootRect, parent);
    // The child's anchors are resolved against the parent's unrotated local rectangle; the turn
    // comes in only through parentM.
    Affine2 childM = parentM * RectLayout::LocalToParent(parentRect, child);
    LayoutRect childRect = RectLayout::LocalRect(parentRect, child);
    LayoutRect b = RectLayout::Bounds(childRect, childM);
    // The parent's pivot is at (500, 500), and a quarter turn takes the offset (50, 0) to (0, 50).
    ExpectNear(b.Center(), {500, 550}, "child centre");
    EXPECT_TRUE(RectLayout::ContainsMapped(childRect, childM, {505, 555}));
    // This is where the child would be if the parent's turn were dropped.
    EXPECT_FALSE(RectLayout::ContainsMapped(childRect, childM, {550, 500}));
    // A rotated rectangle's bounds are larger than the rectangle: a corner of the bounds misses it.
    LayoutFields tilted;
    tilted.sizeDelta = {100, 100};
    tilted.rotationZ = 45;
    Affine2 tm = RectLayout::LocalToParent(screen, tilted);
    LayoutRect tr = RectLayout::LocalRect(screen, tilted);
    LayoutRect tb = RectLayout::Bounds(tr, tm);
    EXPECT_NEAR(tb.width, 141.421f, 1e-2);
    // Relative to the centre the point is about (-68.7, -68.7). The turned square reaches only as
    // far as |x| + |y| = 70.7, well short of it.
    EXPECT_FALSE(RectLayout::ContainsMapped(tr, tm, {tb.x + 2, tb.y + 2}));
    EXPECT_TRUE(RectLayout::ContainsMapped(tr, tm, tb.Center()));
    // A zero scale collapses the rectangle: nothing hits it.
    tilted.scale = {0, 1, 1};
    // The point is the pivot itself, which was a hit before the scale changed.
    EXPECT_FALSE(RectLayout::ContainsMapped(tr, RectLayout::LocalToParent(screen, tilted), {500, 500}));
}
