/*
 * Turns pointer positions and assigned values into a value within the range and mirrors it in the
 * anchors of the fill and handle. Presses and drags go through SetFromPointer and
 * SetNormalizedValue to SetValue, which stores the value, moves the visuals and then notifies.
 * Start takes the same path silently, bringing the initial value and visuals into line.
 */
#include "Engine/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "Engine/UI/Layout.h"

namespace Engine::UI {

namespace {
// Skips differences below 1e-6, so an update that moves nothing doesn't mark the transform as
// changed.
void SetAxis(Vector2& v, int axis, float value, bool& changed) {
    float& f = axis == 0 ? v.x : v.y;
    if (std::fabs(f - value) < 1e-6f) return;
    f = value;
    changed = true;
}
}  // namespace

float Slider::Clamped(float v) const {
    // The bounds may be given in either order, but std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float value, bool notify) {
    float v = Clamped(value);
    bool changed = v != value_;
    value_ = v;
    // Runs even for an unchanged value, as the range or direction may differ, and before listeners
    // are called.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    // Equal bounds would divide by zero. Swapped ones work: from 10 to 0, a value of 4 gives -6 /
    // -10 = 0.6.
    if (std::fabs(maxValue - minValue) < 1e-6f) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t, bool notify) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f), notify);
}

// At t = 0.25 a reversed slider fills 0.75..1 and puts the handle at 0.75.
void Slider::UpdateVisuals() {
    int axis = Vertical() ? 1 : 0;
    float t = NormalizedValue();
    if (Object* fill = fillRect.Get()) {
        auto& f = fill->Transform();
        bool changed = false;
        // The fill spans from the start edge to the value.
        SetAxis(f.anchorMin, axis, Reversed() ? 1 - t : 0, changed);
        SetAxis(f.anchorMax, axis, Reversed() ? 1 : t, changed);
        if (changed) f.hasChanged = true;
    }
    if (Object* handle = handleRect.Get()) {
        auto& h = handle->Transform();
        bool changed = false;
        float at = Reversed() ? 1 - t : t;
        SetAxis(h.anchorMin, axis, at, changed);
        SetAxis(h.anchorMax, axis, at, changed);
        if (changed) h.hasChanged = true;
    }
}

Object* Slider::Track() const {
    if (Object* h = handleRect.Get(); h && h->Parent()) return h->Parent();
    if (Object* f = fillRect.Get(); f && f->Parent()) return f->Parent();
    return GetObject();
}

void Slider::SetFromPointer(Vector2 screen) {
    Object* track = Track();
    if (!track) return;
    auto local = Layout::ScreenToLocal(*track, screen);
    if (!local) return;
    LayoutRect r = Layout::Rect(*track);
    int axis = Vertical() ? 1 : 0;
    float span = axis == 0 ? r.width : r.height;
    if (span <= 0) return;
    // On a track starting at 20 with a width of 200, local x 70 gives 50 / 200 = 0.25.
    float t = ((axis == 0 ? local->x - r.x : local->y - r.y)) / span;
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(e.position);
}

void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(e.position);
}

void Slider::Start() { SetValue(value_, false); }

void Slider::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    fillRect = map.Remap(fillRect.Get());
    handleRect = map.Remap(handleRect.Get());
}

void Slider::WriteDumpFields(Json& out) const {
    out["value"] = value_;
    out["minValue"] = minValue;
    out["maxValue"] = maxValue;
    out["interactable"] = interactable;
}

}  // namespace Engine::UI
