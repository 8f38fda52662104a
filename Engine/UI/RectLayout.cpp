/*
 * Works out a node's size, its rectangle around its own pivot and the map from its local space
 * into its parent's, purely from the arguments. Size feeds LocalRect, while AnchorReference feeds
 * PivotInParent, which feeds LocalToParent. The other functions take a rectangle and a map, for
 * corners, bounds and hit tests.
 */
#include "Engine/UI/RectLayout.h"

#include <algorithm>

namespace Engine::UI::RectLayout {

Vector2 Size(const LayoutRect& parent, const LayoutFields& f) {
    // Equal anchors leave sizeDelta as the whole size; anchors 0 and 1 in a parent 200 wide with
    // sizeDelta.x -20 give 180.
    return {parent.width * (f.anchorMax.x - f.anchorMin.x) + f.sizeDelta.x,
            parent.height * (f.anchorMax.y - f.anchorMin.y) + f.sizeDelta.y};
}

LayoutRect LocalRect(const LayoutRect& parent, const LayoutFields& f) {
    Vector2 s = Size(parent, f);
    return {-f.pivot.x * s.x, -f.pivot.y * s.y, s.x, s.y};
}

Vector2 AnchorReference(const LayoutRect& parent, const LayoutFields& f) {
    // The anchored span's point under the pivot.
    float ax = f.anchorMin.x + (f.anchorMax.x - f.anchorMin.x) * f.pivot.x;
    float ay = f.anchorMin.y + (f.anchorMax.y - f.anchorMin.y) * f.pivot.y;
    return {parent.x + parent.width * ax, parent.y + parent.height * ay};
}

Vector2 PivotInParent(const LayoutRect& parent, const LayoutFields& f) {
    return AnchorReference(parent, f) + f.anchoredPosition;
}

Affine2 LocalToParent(const LayoutRect& parent, const LayoutFields& f) {
    Vector2 p = PivotInParent(parent, f);
    // The rightmost factor applies first: scale and rotation must act while the pivot is still at
    // the origin, before the translation.
    return Affine2::Translate(p.x, p.y) * Affine2::Rotate(f.rotationZ) * Affine2::Scale(f.scale.x, f.scale.y);
}

void Corners(const LayoutRect& r, const Affine2& m, Vector2 out[4]) {
    out[0] = m.Apply(Vector2{r.x, r.y});
    out[1] = m.Apply(Vector2{r.x, r.y + r.height});
    out[2] = m.Apply(Vector2{r.x + r.width, r.y + r.height});
    out[3] = m.Apply(Vector2{r.x + r.width, r.y});
}

LayoutRect Bounds(const LayoutRect& r, const Affine2& m) {
    Vector2 c[4];
    Corners(r, m, c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool ContainsMapped(const LayoutRect& r, const Affine2& m, Vector2 p) {
    // A map that flattens the rectangle, such as one with a zero scale, has no inverse and so
    // takes no hits.
    if (!m.Invertible()) return false;
    Vector2 local = m.Inverse().Apply(p);
    // Tolerate rounding at the edges.
    constexpr float eps = 1e-3f;
    return local.x >= r.x - eps && local.x <= r.x + r.width + eps && local.y >= r.y - eps &&
           local.y <= r.y + r.height + eps;
}

}  // namespace Engine::UI::RectLayout
