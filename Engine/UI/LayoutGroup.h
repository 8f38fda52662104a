#pragma once
// Layout groups place the active children of their object (those not ignoring layout) inside its
// rectangle less the padding. Children are anchored to the group's top-left corner; their pivots
// are kept. Leftover room is shared out by the children's flexible sizes, or else the block of
// children sits by `childAlignment`. The layout pass (LayoutRebuilder) runs them every frame.
//
// Horizontal and vertical groups put the children in a row or a column with `spacing` between.
// Along each axis a group either sets the children's sizes (`childControlWidth/Height`: preferred
// sizes, squeezed towards the minimum sizes when the room is short) or keeps them; force-expand
// treats every child as flexible. A grid puts cells of `cellSize` in rows or columns.
#include "Engine/Core/Vector.h"
#include "Engine/Scene/Component.h"
#include "Engine/Text/TextStyle.h"
#include "Engine/UI/LayoutElement.h"

namespace Engine::UI {

class LayoutPass;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Along(int axis) const { return axis == 0 ? left + right : top + bottom; }
    float Start(int axis) const { return axis == 0 ? left : top; }
};

class LayoutGroup : public Component {
public:
    Padding padding;
    Text::TextAnchor childAlignment = Text::TextAnchor::UpperLeft;

    // The group's own sizes along the pass's axis, from its children.
    virtual LayoutSizes Measure(LayoutPass& pass) = 0;
    // Places the children along the pass's axis.
    virtual void Arrange(LayoutPass& pass) = 0;
    // Lays out the group's subtree at once.
    void SetLayoutHorizontal();
    void SetLayoutVertical();

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& o) : Component(o), padding(o.padding), childAlignment(o.childAlignment) {}
    // Where leftover room goes along an axis: 0 before the children, 1 after them (top-down for y).
    float AlignmentFraction(int axis) const;
    // The group's inner size along an axis.
    float InnerSize(int axis) const;
};

// A row (axis 0) or a column (axis 1).
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;

    LayoutSizes Measure(LayoutPass& pass) override;
    void Arrange(LayoutPass& pass) override;
    void WriteDumpFields(Json& out) const override;

protected:
    explicit LinearLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}
    LinearLayoutGroup(const LinearLayoutGroup&) = default;

private:
    LayoutSizes ChildSizes(LayoutPass& pass, Object& child, bool control, bool expand) const;
    void ArrangeMain(LayoutPass& pass, const std::vector<Object*>& children, bool control, bool expand);
    void ArrangeCross(LayoutPass& pass, const std::vector<Object*>& children, bool control, bool expand);
    int mainAxis_;
};

class HorizontalLayoutGroup : public ComponentOf<HorizontalLayoutGroup, LinearLayoutGroup> {
public:
    HorizontalLayoutGroup() : ComponentOf<HorizontalLayoutGroup, LinearLayoutGroup>(0) {}
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

class VerticalLayoutGroup : public ComponentOf<VerticalLayoutGroup, LinearLayoutGroup> {
public:
    VerticalLayoutGroup() : ComponentOf<VerticalLayoutGroup, LinearLayoutGroup>(1) {}
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

class GridLayoutGroup : public ComponentOf<GridLayoutGroup, LayoutGroup> {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    // Horizontal: cells fill a row before the next row.
    StartAxis startAxis = StartAxis::Horizontal;
    // Flexible: as many columns as fit the width.
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;

    LayoutSizes Measure(LayoutPass& pass) override;
    void Arrange(LayoutPass& pass) override;
    // Columns and rows the cells take in the current rectangle.
    void CellCounts(std::size_t cells, int& columns, int& rows) const;
    void WriteDumpFields(Json& out) const override;
};

}  // namespace Engine::UI
