/*
 * Finds where a canvas stands among the enabled canvases above it, and keeps its sorting order in
 * range. Nothing is cached: each query walks the parents again.
 */
#include "Engine/UI/Canvas.h"

#include <algorithm>

namespace Engine::UI {

void Canvas::SetSortingOrder(int order) { sortingOrder = std::clamp(order, kMinSortingOrder, kMaxSortingOrder); }

// Clamped on reading too, since the field is public: 40000 written directly reads as 32767.
int Canvas::SortingOrder() const { return std::clamp(sortingOrder, kMinSortingOrder, kMaxSortingOrder); }

bool Canvas::IsRootCanvas() const {
    const Object* o = GetObject();
    if (!o) return true;
    for (const Object* p = o->Parent(); p; p = p->Parent()) {
        for (Canvas* c : p->GetComponents<Canvas>())
            if (c->Enabled()) return false;
    }
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    const Object* o = GetObject();
    for (const Object* p = o ? o->Parent() : nullptr; p; p = p->Parent()) {
        for (Canvas* c : p->GetComponents<Canvas>())
            if (c->Enabled()) root = c;
    }
    return root;
}

void Canvas::WriteDumpFields(Json& out) const {
    out["sortingOrder"] = SortingOrder();
    out["overrideSorting"] = overrideSorting;
}

}  // namespace Engine::UI
