#pragma once
// The layout pass of layout groups and content-size fitters. Once a frame (after LateUpdate) the UI
// system runs it over every loaded scene; Rebuild runs it at once over one subtree.
//
// The pass works an axis at a time, x first, so texts wrapped at a width set in the x pass measure
// their height at that width. Along each axis, sizes are measured from the leaves up and then set
// from the root down: a fitter sets its own object's size, a group then places its children. A
// group that leaves a child's size alone counts the size the child's own fitter will give it.
// Values are written only when they change.
#include <unordered_map>
#include <vector>

#include "Engine/Scene/Object.h"
#include "Engine/UI/LayoutElement.h"

namespace Engine::UI {

class LayoutPass {
public:
    explicit LayoutPass(int axis) : axis_(axis) {}
    int Axis() const { return axis_; }

    // What the object asks along the axis (memoized for the pass).
    LayoutSizes Sizes(Object& object);
    // The size the object will have along the axis: its fitted size, else its current one.
    float EffectiveSize(Object& object);
    // The active children that take part in layout, in order.
    static std::vector<Object*> LayoutChildren(const Object& object);

    // The object's size along an axis, keeping its anchors.
    static void SetSize(Object& object, int axis, float size);
    // Puts a child at `offset` from its parent's left edge (axis 0) or top edge (axis 1) with the
    // given size, anchoring it to that edge.
    static void PlaceChild(Object& child, int axis, float offset, float size);

private:
    int axis_;
    std::unordered_map<Object*, LayoutSizes> sizes_;
};

class LayoutRebuilder {
public:
    // Both axes over the object and its active descendants.
    static void Rebuild(Object& root);
    // One axis only.
    static void Rebuild(Object& root, int axis);
    // Every loaded scene.
    static void RunAll();
};

}  // namespace Engine::UI
