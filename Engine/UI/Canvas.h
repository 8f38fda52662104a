#pragma once
// A canvas: the root of a UI tree drawn as a screen-space overlay. Root canvases are drawn by
// ascending sorting order (ties in scene order); a nested canvas draws inside its parent's order
// unless it overrides sorting, in which case it joins the root canvases with its own order.
#include "Engine/Scene/Component.h"

namespace Engine::UI {

class Canvas : public ComponentOf<Canvas> {
public:
    static constexpr int kMinSortingOrder = -32768;
    static constexpr int kMaxSortingOrder = 32767;

    int sortingOrder = 0;
    bool overrideSorting = false;

    // Clamped to the allowed range.
    void SetSortingOrder(int order);
    int SortingOrder() const;
    // No enabled canvas above it.
    bool IsRootCanvas() const;
    // The root canvas this one belongs to (itself when it is one).
    Canvas* RootCanvas();
    // Sorts on its own: a root canvas, or a nested one that overrides sorting.
    bool SortsOnItsOwn() const { return overrideSorting || IsRootCanvas(); }

    void WriteDumpFields(Json& out) const override;
};

}  // namespace Engine::UI
