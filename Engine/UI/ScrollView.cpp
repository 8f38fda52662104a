/*
 * Scrolls a content object inside a viewport by changing its anchoredPosition. Drags, the wheel
 * and SetNormalizedPosition all end in MoveContent, which drops the locked axes, applies the clamp
 * and raises onValueChanged. Bounds gives both rectangles in the viewport's local space, where
 * ranges and limits are measured; a shift found there must be mapped into the content parent's
 * space before it is added to the position.
 */
#include "Engine/UI/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "Engine/UI/Layout.h"

namespace Engine::UI {

Object* ScrollView::ViewportObject() const {
    if (Object* v = viewport.Get()) return v;
    return GetObject();
}

bool ScrollView::Bounds(LayoutRect& contentBounds, LayoutRect& viewBounds) {
    Object* c = content.Get();
    Object* v = ViewportObject();
    // The two can coincide because the viewport falls back to the component's own object; there is
    // then nothing to scroll.
    if (!c || !v || c == v) return false;
    Affine2 viewToWorld = Layout::LocalToWorld(*v);
    if (!viewToWorld.Invertible()) return false;
    viewBounds = Layout::Rect(*v);
    // Goes from content space to world, then into the viewport's space. For content rotated
    // against the viewport this is the enclosing box.
    contentBounds = RectLayout::Bounds(Layout::Rect(*c), viewToWorld.Inverse() * Layout::LocalToWorld(*c));
    return true;
}

namespace {
// The shift along one axis that keeps [cMin, cMax] covering [vMin, vMax] (or inside it when shorter).
float ClampShift(float cMin, float cMax, float vMin, float vMax) {
    // Content [20, 520] over view [0, 300] leaves a gap at the low end and shifts by -20. Content
    // [-20, 80] is shorter than the view and shifts by 20 to lie inside it.
    if (cMax - cMin >= vMax - vMin) {
        if (cMin > vMin) return vMin - cMin;
        if (cMax < vMax) return vMax - cMax;
    } else {
        if (cMin < vMin) return vMin - cMin;
        if (cMax > vMax) return vMax - cMax;
    }
    return 0;
}

float Normalized(float cMin, float cSize, float vMin, float vSize) {
    float range = cSize - vSize;
    // Content as long as the view has no range to divide by and counts as 0. Otherwise, content of
    // 500 starting at -50 in a view of 300 starting at 0 gives 50 / 200 = 0.25.
    if (std::fabs(range) < 1e-4f) return 0;
    return std::clamp((vMin - cMin) / range, 0.0f, 1.0f);
}
}  // namespace

Vector2 ScrollView::NormalizedPosition() {
    LayoutRect c, v;
    if (!Bounds(c, v)) return {0, 0};
    return {Normalized(c.x, c.width, v.x, v.width), Normalized(c.y, c.height, v.y, v.height)};
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    LayoutRect c, v;
    if (!Bounds(c, v)) return;
    // Distances in the viewport's space; the content's parent may scale them.
    Vector2 target{v.x - position.x * (c.width - v.width), v.y - position.y * (c.height - v.height)};
    // The target inverts Normalized: 0.25 with those sizes puts the content's low edge back at
    // -50. A locked axis gets no shift.
    Vector2 shift{horizontal ? target.x - c.x : 0, vertical ? target.y - c.y : 0};
    Object* co = content.Get();
    Object* vo = ViewportObject();
    Affine2 viewToWorld = Layout::LocalToWorld(*vo);
    Affine2 parentToWorld = co->Parent() ? Layout::LocalToWorld(*co->Parent()) : Affine2{};
    if (!parentToWorld.Invertible()) return;
    Affine2 viewToParent = parentToWorld.Inverse() * viewToWorld;
    // A shift is a difference, not a point, so the mapped origin is subtracted to cancel the map's
    // translation and keep its scale and rotation.
    Vector2 d = viewToParent.Apply(shift) - viewToParent.Apply(Vector2{0, 0});
    MoveContent(d);
}

void ScrollView::SetVerticalNormalizedPosition(float y) {
    Vector2 p = NormalizedPosition();
    SetNormalizedPosition({p.x, y});
}

void ScrollView::MoveContent(Vector2 delta) {
    Object* co = content.Get();
    if (!co) return;
    auto& t = co->Transform();
    Vector2 before = t.anchoredPosition;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    // Relate the two positions first so the move below is the one that counts.
    Layout::Rect(*co);
    t.anchoredPosition += delta;
    LayoutRect c, v;
    if (movementType == MovementType::Clamped && Bounds(c, v)) {
        // Measured after the move, so any overshoot is taken back within the same call, before
        // listeners hear of it.
        Vector2 shift{horizontal ? ClampShift(c.x, c.x + c.width, v.x, v.x + v.width) : 0,
                      vertical ? ClampShift(c.y, c.y + c.height, v.y, v.y + v.height) : 0};
        if (shift != Vector2{}) {
            Object* vo = ViewportObject();
            Affine2 parentToWorld = co->Parent() ? Layout::LocalToWorld(*co->Parent()) : Affine2{};
            if (parentToWorld.Invertible()) {
                Affine2 viewToParent = parentToWorld.Inverse() * Layout::LocalToWorld(*vo);
                t.anchoredPosition += viewToParent.Apply(shift) - viewToParent.Apply(Vector2{0, 0});
            }
        }
    }
    Layout::Rect(*co);
    t.hasChanged = true;
    // Compares where the content ended with where it began: a push against the edge that the clamp
    // undoes exactly raises no event.
    if (!(t.anchoredPosition == before)) onValueChanged.Invoke(NormalizedPosition());
}

void ScrollView::OnBeginDrag(PointerEventData& e) {
    if (e.button != 0 || !IsActiveAndEnabled()) return;
    dragging_ = true;
}

void ScrollView::OnDrag(PointerEventData& e) {
    if (!dragging_ || !IsActiveAndEnabled()) return;
    Object* co = content.Get();
    if (!co) return;
    // The pointer's screen movement in the content parent's space.
    Affine2 parentToWorld = co->Parent() ? Layout::LocalToWorld(*co->Parent()) : Affine2{};
    if (!parentToWorld.Invertible()) return;
    Affine2 inv = parentToWorld.Inverse();
    // Dividing out the parent's scale keeps the content under the pointer: with a parent scaled by
    // 2, a 10 pixel movement becomes 5 units.
    MoveContent(inv.Apply(e.delta) - inv.Apply(Vector2{0, 0}));
}

void ScrollView::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollView::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled()) return;
    Object* co = content.Get();
    if (!co) return;
    // Wheel up shows what is above: the content moves down.
    Vector2 d{-e.scrollDelta.x, -e.scrollDelta.y};
    // A view that scrolls only vertically also accepts sideways wheel movement, which MoveContent
    // would otherwise drop.
    if (vertical && !horizontal && d.y == 0) d.y = d.x;
    MoveContent(d * scrollSensitivity);
}

void ScrollView::RemapReferences(const CloneMap& map) {
    content = map.Remap(content.Get());
    viewport = map.Remap(viewport.Get());
}

void ScrollView::WriteDumpFields(Json& out) const {
    // The cast is needed because NormalizedPosition and the Bounds it calls are not const, while
    // dumping is.
    Vector2 p = const_cast<ScrollView*>(this)->NormalizedPosition();
    out["normalizedPosition"] = Json::array({p.x, p.y});
}

}  // namespace Engine::UI
