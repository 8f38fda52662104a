#pragma once
// Rectangle layout maths. A node's rectangle is laid out inside its parent's rectangle by anchors
// (fractions of the parent), a size delta added to the anchored span, a pivot (fraction of its own
// rectangle) and an anchored position (the pivot's offset from the anchor reference point). Rotation
// (z degrees, counter-clockwise) and scale (negative values flip) turn about the pivot.
// Local spaces have y upwards and the node's pivot at their origin.
#include "Engine/Core/Vector.h"
#include "Engine/UI/Affine2.h"

namespace Engine::UI {

struct LayoutRect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner
    constexpr bool operator==(const LayoutRect&) const = default;
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

struct LayoutFields {
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    float rotationZ = 0;  // degrees
    Vector3 scale{1, 1, 1};
};

namespace RectLayout {

// The node's size inside a parent rectangle.
Vector2 Size(const LayoutRect& parent, const LayoutFields& f);
// The node's rectangle in its own local space (pivot at the origin).
LayoutRect LocalRect(const LayoutRect& parent, const LayoutFields& f);
// Where in the parent's space a node with anchored position (0, 0) puts its pivot.
Vector2 AnchorReference(const LayoutRect& parent, const LayoutFields& f);
// The pivot's position in the parent's space.
Vector2 PivotInParent(const LayoutRect& parent, const LayoutFields& f);
// Local space to the parent's space.
Affine2 LocalToParent(const LayoutRect& parent, const LayoutFields& f);
// The four corners of a rectangle under a map (lower-left, upper-left, upper-right, lower-right).
void Corners(const LayoutRect& r, const Affine2& m, Vector2 out[4]);
// The axis-aligned bounds of a rectangle under a map.
LayoutRect Bounds(const LayoutRect& r, const Affine2& m);
// Whether a point (in the space the map leads to) lies inside the mapped rectangle.
bool ContainsMapped(const LayoutRect& r, const Affine2& m, Vector2 p);

}  // namespace RectLayout
}  // namespace Engine::UI
