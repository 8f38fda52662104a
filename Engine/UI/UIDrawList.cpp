/*
 * Flattens the canvases of the loaded scenes into one list of graphics, each with the transform,
 * clip and group state needed to draw or hit-test it alone. Collect gathers the canvases that sort
 * on their own, orders them, and starts a Walk at each one's object. Since a walk may begin deep
 * in the tree, Collect first works out what the ancestors contribute: frame, clip and canvas-group
 * state. Visit then carries these values down by parameter.
 */
#include "Engine/UI/UIDrawList.h"

#include <algorithm>

#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/RectMask.h"

namespace Engine::UI {

namespace {

// The sort compares order alone and is stable, so canvases of equal order keep the visiting order
// that seq counts.
struct SortRoot {
    Canvas* canvas;
    int order;
    std::size_t seq;
};

Canvas* EnabledCanvas(const Object& o) {
    for (Canvas* c : o.GetComponents<Canvas>())
        if (c->Enabled()) return c;
    return nullptr;
}

bool HasEnabledMask(const Object& o) {
    for (RectMask* m : o.GetComponents<RectMask>())
        if (m->Enabled()) return true;
    return false;
}

// No value in a means unclipped, so b is taken whole. Rectangles that do not meet give an empty
// one rather than no value, which would lift the clip: spans 0..100 and 150..200 give x 150 and
// width 0.
std::optional<LayoutRect> Intersect(const std::optional<LayoutRect>& a, const LayoutRect& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    return LayoutRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Walk {
    std::vector<UIDrawItem>& out;
    Canvas* canvas;
    bool takesHits;

    void Visit(Object& o, const LayoutRect& parentRect, const Affine2& parentToWorld,
               const std::optional<LayoutRect>& clip, CanvasGroup::State group, bool isRoot) {
        if (!o.ActiveSelf() || o.IsDestroyed()) return;
        // A nested canvas that sorts on its own is drawn in its own turn.
        if (!isRoot) {
            // The whole subtree is left out, as Collect starts a walk of its own there. The root
            // is exempt, since it would otherwise skip itself.
            if (Canvas* c = EnabledCanvas(o); c && c->overrideSorting) return;
        }
        LayoutRect rect;
        Affine2 toParent;
        Layout::Place(o, parentRect, rect, toParent);
        Affine2 toWorld = parentToWorld * toParent;

        bool reset = false;
        CanvasGroup::State own;
        for (CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            own.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            own.interactable = own.interactable && g->interactable;
            own.blocksRaycasts = own.blocksRaycasts && g->blocksRaycasts;
            reset = reset || g->ignoreParentGroups;
        }
        // Groups on one object combine first, then join the inherited state: 0.5 under 0.5 gives
        // 0.25. If one enabled group ignores its parents, the object's own 0.5 replaces the
        // inherited state.
        if (reset) group = own;
        else group = {group.alpha * own.alpha, group.interactable && own.interactable,
                      group.blocksRaycasts && own.blocksRaycasts};

        for (Graphic* g : o.GetComponents<Graphic>()) {
            if (!g->Enabled()) continue;
            // An object's own graphics go in before its children's, so children are drawn over
            // them.
            out.push_back({g, &o, rect, toWorld, clip, group.alpha, group.blocksRaycasts, takesHits, canvas});
        }
        std::optional<LayoutRect> childClip = clip;
        // The mask clips the children, not the graphics on the masked object itself.
        if (HasEnabledMask(o)) childClip = Intersect(clip, RectLayout::Bounds(rect, toWorld));
        for (const auto& child : o.Children()) Visit(*child, rect, toWorld, childClip, group, false);
    }
};

// The clip from the masks above an object (for a canvas drawn in its own turn).
std::optional<LayoutRect> ClipAbove(Object& o) {
    std::optional<LayoutRect> clip;
    std::vector<Object*> chain;
    for (Object* p = o.Parent(); p; p = p->Parent()) chain.push_back(p);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (HasEnabledMask(**it)) clip = Intersect(clip, Layout::WorldBounds(**it));
    }
    return clip;
}

}  // namespace

void UIDrawList::Collect(std::vector<UIDrawItem>& out) {
    out.clear();
    std::vector<SortRoot> roots;
    std::size_t seq = 0;
    Object::VisitLoaded(false, [&](const Object& o) {
        if (Canvas* c = EnabledCanvas(o); c && c->SortsOnItsOwn()) roots.push_back({c, c->SortingOrder(), seq++});
        return true;
    });
    std::stable_sort(roots.begin(), roots.end(), [](const SortRoot& a, const SortRoot& b) { return a.order < b.order; });
    for (const auto& r : roots) {
        Object& o = *r.canvas->GetObject();
        bool takesHits = true;
        for (GraphicRaycaster* g : o.GetComponents<GraphicRaycaster>())
            if (!g->Enabled()) takesHits = false;
        LayoutRect parentRect;
        Affine2 parentToWorld;
        Layout::ParentFrame(o, parentRect, parentToWorld);
        // Taken from the parent, because Visit applies the object's own groups; starting at the
        // object would count them twice.
        CanvasGroup::State group = o.Parent() ? CanvasGroup::Combined(*o.Parent()) : CanvasGroup::State{};
        Walk w{out, r.canvas, takesHits};
        w.Visit(o, parentRect, parentToWorld, o.Parent() ? ClipAbove(o) : std::nullopt, group, true);
    }
}

}  // namespace Engine::UI
