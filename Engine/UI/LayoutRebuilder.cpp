/*
 * Runs layout as one walk per axis, from a root down through its active descendants. Visit fits an
 * object, lets its group place the children and then descends, so each child is visited after its
 * parent has given it a size. Requests run the other way: Sizes calls a group's Measure, which
 * asks the pass about the children in turn. Each axis gets a fresh LayoutPass, so remembered sizes
 * never outlive one walk.
 */
#include "Engine/UI/LayoutRebuilder.h"

#include <algorithm>
#include <cmath>

#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/LayoutGroup.h"

namespace Engine::UI {

namespace {

template <class T>
T* EnabledComponent(const Object& o) {
    for (T* c : o.GetComponents<T>())
        if (c->Enabled()) return c;
    return nullptr;
}

// A group takes precedence over a label on the same object. A label's minimum is 0, so a
// controlling group short of room may squeeze it down to nothing.
LayoutSizes Measured(Object& o, LayoutPass& pass) {
    if (auto* g = EnabledComponent<LayoutGroup>(o)) return g->Measure(pass);
    if (auto* l = EnabledComponent<Label>(o)) return {0, pass.Axis() == 0 ? l->PreferredWidth() : l->PreferredHeight(), 0};
    return {};
}

// Differences under 0.0001 count as equal, so rounding noise does not mark a transform changed on
// every pass.
bool SetIfChanged(float& field, float value) {
    if (std::fabs(field - value) < 1e-4f) return false;
    field = value;
    return true;
}

float& Along(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

void Visit(Object& o, LayoutPass& pass) {
    // Returning here skips the whole subtree, not just this object.
    if (o.IsDestroyed() || !o.ActiveSelf()) return;
    // The fit has to come before Arrange, which divides the object's rectangle as it stands.
    if (auto* f = EnabledComponent<ContentSizeFitter>(o); f && f->Fit(pass.Axis()) != ContentSizeFitter::FitMode::Unconstrained)
        LayoutPass::SetSize(o, pass.Axis(), pass.EffectiveSize(o));
    if (auto* g = EnabledComponent<LayoutGroup>(o)) g->Arrange(pass);
    // Placing children adds or removes none, so the list can be walked in place.
    for (std::size_t i = 0; i < o.ChildCount(); i++)
        if (Object* c = o.GetChild(i)) Visit(*c, pass);
}

}  // namespace

LayoutSizes LayoutPass::Sizes(Object& object) {
    auto it = sizes_.find(&object);
    if (it != sizes_.end()) return it->second;
    LayoutSizes s = Measured(object, *this);
    if (auto* e = EnabledComponent<LayoutElement>(object)) s = e->Apply(axis_, s);
    // Keeps preferred at or above the minimum, which the squeeze in LinearLayoutGroup relies on: a
    // minimum of 80 with preferred 50 asks for 80.
    s.preferred = std::max(s.preferred, s.min);
    // Stored only after measuring, since measuring can add the children's entries to the same map
    // and invalidate iterators into it.
    sizes_[&object] = s;
    return s;
}

// A parent group asks this before Visit reaches the child, so a fitted child answers with the size
// it is about to get, not the one its rectangle still has.
float LayoutPass::EffectiveSize(Object& object) {
    if (auto* f = EnabledComponent<ContentSizeFitter>(object)) {
        auto mode = f->Fit(axis_);
        if (mode == ContentSizeFitter::FitMode::MinSize) return Sizes(object).min;
        if (mode == ContentSizeFitter::FitMode::PreferredSize) return Sizes(object).preferred;
    }
    LayoutRect r = Layout::Rect(object);
    return axis_ == 0 ? r.width : r.height;
}

std::vector<Object*> LayoutPass::LayoutChildren(const Object& object) {
    std::vector<Object*> out;
    for (auto& c : object.Children()) {
        if (!c || c->IsDestroying() || !c->ActiveSelf()) continue;
        auto* e = EnabledComponent<LayoutElement>(*c);
        if (e && e->ignoreLayout) continue;
        out.push_back(c.get());
    }
    return out;
}

void LayoutPass::SetSize(Object& object, int axis, float size) {
    LayoutRect r = Layout::Rect(object);
    float current = axis == 0 ? r.width : r.height;
    auto& t = object.Transform();
    // Applies the difference, because sizeDelta need not be the size itself: at -20 with a current
    // width of 180, asking for 200 gives 0.
    if (SetIfChanged(Along(t.sizeDelta, axis), Along(t.sizeDelta, axis) + size - current)) t.hasChanged = true;
}

void LayoutPass::PlaceChild(Object& child, int axis, float offset, float size) {
    // Relate the child's two positions before its anchors move.
    Layout::Rect(child);
    auto& t = child.Transform();
    float anchor = axis == 0 ? 0.0f : 1.0f;
    float pivot = Along(t.pivot, axis);
    // y grows upwards from the top anchor, so the distance down is negated. Offset 10, size 40 and
    // pivot 0.5 give 30 on x and -30 on y.
    float pos = axis == 0 ? offset + size * pivot : -(offset + size * (1 - pivot));
    bool changed = SetIfChanged(Along(t.anchorMin, axis), anchor);
    // Uses |= so that every write runs; a short-circuiting || would skip the rest after the first
    // change.
    changed |= SetIfChanged(Along(t.anchorMax, axis), anchor);
    changed |= SetIfChanged(Along(t.sizeDelta, axis), size);
    changed |= SetIfChanged(Along(t.anchoredPosition, axis), pos);
    if (changed) t.hasChanged = true;
}

void LayoutRebuilder::Rebuild(Object& root) {
    Rebuild(root, 0);
    Rebuild(root, 1);
}

void LayoutRebuilder::Rebuild(Object& root, int axis) {
    // An inactive ancestor is enough to skip the walk.
    if (!root.ActiveInHierarchy()) return;
    LayoutPass pass(axis);
    Visit(root, pass);
}

void LayoutRebuilder::RunAll() {
    for (Scene* s : SceneManager::LoadedScenes()) {
        auto roots = s->RootObjects();
        for (auto& r : roots)
            if (r && !r->IsDestroyed()) Rebuild(*r);
    }
}

// A set minimum may exceed the preferred size here; Sizes evens that out afterwards.
LayoutSizes LayoutElement::Apply(int axis, LayoutSizes s) const {
    float min = axis == 0 ? minWidth : minHeight;
    float pref = axis == 0 ? preferredWidth : preferredHeight;
    float flex = axis == 0 ? flexibleWidth : flexibleHeight;
    if (min >= 0) s.min = min;
    if (pref >= 0) s.preferred = pref;
    if (flex >= 0) s.flexible = flex;
    return s;
}

void ContentSizeFitter::SetLayoutHorizontal() {
    if (Object* o = GetObject()) LayoutRebuilder::Rebuild(*o, 0);
}

void ContentSizeFitter::SetLayoutVertical() {
    if (Object* o = GetObject()) LayoutRebuilder::Rebuild(*o, 1);
}

// Fits both axes at once rather than waiting for the next RunAll.
void ContentSizeFitter::OnEnable() {
    if (Object* o = GetObject()) LayoutRebuilder::Rebuild(*o);
}

void ContentSizeFitter::WriteDumpFields(Json& out) const {
    auto name = [](FitMode m) {
        return m == FitMode::MinSize ? "MinSize" : m == FitMode::PreferredSize ? "PreferredSize" : "Unconstrained";
    };
    out["horizontalFit"] = name(horizontalFit);
    out["verticalFit"] = name(verticalFit);
}

}  // namespace Engine::UI
