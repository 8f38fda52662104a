/*
 * Measures and arranges the children of row, column and grid groups, one axis per LayoutPass.
 * Measure asks the pass for child sizes, which may recurse into nested groups, and adds gaps and
 * padding. Arrange divides up the group's current rectangle and writes each child through
 * LayoutPass::PlaceChild, so the group's own size must be settled on that axis first. Offsets
 * count from the left or the top edge.
 */
#include "Engine/UI/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "Engine/UI/Layout.h"
#include "Engine/UI/LayoutRebuilder.h"

namespace Engine::UI {

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

const char* AnchorName(Text::TextAnchor a) {
    // Indexed by the enum's number, so the order here has to match the enum.
    static const char* names[] = {"UpperLeft",  "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                  "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    return names[static_cast<int>(a)];
}
}  // namespace

void LayoutGroup::SetLayoutHorizontal() {
    if (Object* o = GetObject()) LayoutRebuilder::Rebuild(*o, 0);
}

void LayoutGroup::SetLayoutVertical() {
    if (Object* o = GetObject()) LayoutRebuilder::Rebuild(*o, 1);
}

// Relies on the anchors being numbered in rows of three, as in AnchorName. UpperRight is 2: 2 % 3
// gives 1 across, 2 / 3 gives 0 down. MiddleCenter is 4 and gives 0.5 on both axes.
float LayoutGroup::AlignmentFraction(int axis) const {
    int a = static_cast<int>(childAlignment);
    return (axis == 0 ? a % 3 : a / 3) * 0.5f;
}

// Negative when the padding is larger than the rectangle.
float LayoutGroup::InnerSize(int axis) const {
    LayoutRect r = Layout::Rect(*GetObject());
    return (axis == 0 ? r.width : r.height) - padding.Along(axis);
}

LayoutSizes LinearLayoutGroup::ChildSizes(LayoutPass& pass, Object& child, bool control, bool expand) const {
    LayoutSizes s;
    if (control) {
        s = pass.Sizes(child);
    } else {
        float size = pass.EffectiveSize(child);
        // Minimum and preferred are equal, so a child whose size is not controlled cannot be
        // squeezed.
        s = {size, size, 0};
    }
    // Force-expand sets a floor only: a flexible size of 3 stays 3, and 0 becomes 1.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

// Sums the children along the main axis and takes the largest across it. Preferred sizes 50 and 70
// with spacing 10 and padding 5 on each side ask 140 along and 80 across.
LayoutSizes LinearLayoutGroup::Measure(LayoutPass& pass) {
    int axis = pass.Axis();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    auto children = LayoutPass::LayoutChildren(*GetObject());
    LayoutSizes total;
    for (Object* c : children) {
        LayoutSizes s = ChildSizes(pass, *c, control, expand);
        if (axis == mainAxis_) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // The empty check matters because size() is unsigned, and 0 - 1 would wrap to a huge gap.
    float gaps = axis == mainAxis_ && !children.empty() ? spacing * static_cast<float>(children.size() - 1) : 0;
    float pad = padding.Along(axis);
    return {total.min + gaps + pad, total.preferred + gaps + pad, total.flexible};
}

void LinearLayoutGroup::Arrange(LayoutPass& pass) {
    int axis = pass.Axis();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    auto children = LayoutPass::LayoutChildren(*GetObject());
    // ArrangeMain also subtracts one from the child count, so it must not get an empty list.
    if (children.empty()) return;
    if (axis == mainAxis_) ArrangeMain(pass, children, control, expand);
    else ArrangeCross(pass, children, control, expand);
}

void LinearLayoutGroup::ArrangeMain(LayoutPass& pass, const std::vector<Object*>& children, bool control, bool expand) {
    int axis = pass.Axis();
    float inner = InnerSize(axis);
    std::vector<LayoutSizes> sizes;
    LayoutSizes total;
    for (Object* c : children) {
        sizes.push_back(ChildSizes(pass, *c, control, expand));
        total.min += sizes.back().min;
        total.preferred += sizes.back().preferred;
        total.flexible += sizes.back().flexible;
    }
    float room = inner - spacing * static_cast<float>(children.size() - 1);
    // Short of room: between the minimum and the preferred sizes. With room to spare: shared by
    // flexibility, else the row sits by the alignment.
    float squeeze = 1;
    // With minimums totalling 100, preferred sizes 200 and room 150, squeeze is 0.5 and a child
    // asking 40 to 80 gets 60. Below the total minimum it stops at 0 and the children overflow.
    // The last condition avoids dividing by zero.
    if (control && room < total.preferred && total.preferred > total.min)
        squeeze = std::clamp((room - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    float surplus = std::max(0.0f, room - total.preferred);
    float pos = padding.Start(axis);
    if (surplus > 0 && total.flexible <= 0) pos += surplus * AlignmentFraction(axis);
    for (std::size_t i = 0; i < children.size(); i++) {
        const LayoutSizes& s = sizes[i];
        float own = Lerp(s.min, s.preferred, squeeze);
        // Surplus 90 over flexible sizes 1 and 2 widens the slots by 30 and 60. A surplus exists
        // only when the room exceeds the preferred total, so it never meets a squeeze.
        float slot = own + (total.flexible > 0 ? surplus * s.flexible / total.flexible : 0);
        if (control) LayoutPass::PlaceChild(*children[i], axis, pos, slot);
        else LayoutPass::PlaceChild(*children[i], axis, pos + (slot - own) * AlignmentFraction(axis), own);
        pos += slot + spacing;
    }
}

void LinearLayoutGroup::ArrangeCross(LayoutPass& pass, const std::vector<Object*>& children, bool control, bool expand) {
    int axis = pass.Axis();
    float inner = InnerSize(axis);
    for (Object* c : children) {
        LayoutSizes s = ChildSizes(pass, *c, control, expand);
        // A flexible child fills the inner size, another stops at its preferred size, and neither
        // goes below its minimum. The inner max keeps the upper bound from falling under the lower
        // one, which std::clamp requires.
        float size = control ? std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? inner : s.preferred)) : s.preferred;
        // A child larger than the inner size overflows according to the alignment: 140 in 100,
        // centred, starts 20 before the padding edge.
        LayoutPass::PlaceChild(*c, axis, padding.Start(axis) + (inner - size) * AlignmentFraction(axis), size);
    }
}

void LinearLayoutGroup::WriteDumpFields(Json& out) const {
    out["spacing"] = spacing;
    out["childAlignment"] = AnchorName(childAlignment);
}

void GridLayoutGroup::CellCounts(std::size_t cells, int& columns, int& rows) const {
    int n = static_cast<int>(cells);
    // At least 1, because ceilDiv divides by it.
    int count = std::max(1, constraintCount);
    // Rounds up: 7 cells in 3 columns need (7 + 2) / 3 = 3 rows.
    auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
        rows = std::max(1, ceilDiv(n, count));
        return;
    }
    if (constraint == Constraint::FixedRowCount) {
        rows = count;
        columns = std::max(1, ceilDiv(n, count));
        return;
    }
    // Adding one gap to the room makes up for the last cell having none after it: room 320 with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a cell
    // that fits exactly. A step of zero or less counts as one cell.
    auto fit = [](float room, float cell, float gap) {
        return cell + gap <= 0 ? 1 : std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
    };
    columns = fit(InnerSize(0), cellSize.x, spacing.x);
    rows = fit(InnerSize(1), cellSize.y, spacing.y);
}

LayoutSizes GridLayoutGroup::Measure(LayoutPass& pass) {
    int axis = pass.Axis();
    int n = static_cast<int>(LayoutPass::LayoutChildren(*GetObject()).size());
    float cell = axis == 0 ? cellSize.x : cellSize.y;
    float gap = axis == 0 ? spacing.x : spacing.y;
    auto span = [&](int cells) { return padding.Along(axis) + cell * cells + gap * std::max(0, cells - 1); };
    int columns = 0, rows = 0;
    // For a flexible grid this reads the current rectangle, so the y pass depends on the width the
    // x pass left.
    CellCounts(static_cast<std::size_t>(n), columns, rows);
    if (constraint == Constraint::Flexible) {
        // Asks for one column at least and a roughly square block ideally: 10 cells prefer 4
        // columns.
        if (axis == 0) return {span(1), span(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))))), 0};
        // As many rows as the cells need at the current width.
        int r = std::max(1, (n + columns - 1) / columns);
        return {span(r), span(r), 0};
    }
    int cells = axis == 0 ? columns : rows;
    return {span(cells), span(cells), 0};
}

void GridLayoutGroup::Arrange(LayoutPass& pass) {
    int axis = pass.Axis();
    auto children = LayoutPass::LayoutChildren(*GetObject());
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns = 0, rows = 0;
    CellCounts(children.size(), columns, rows);
    bool byRows = startAxis == StartAxis::Horizontal;
    int perLine = byRows ? columns : rows;
    int lines = (n + perLine - 1) / perLine;
    // The cells actually used along each axis.
    int usedX = byRows ? std::min(columns, n) : std::min(columns, lines);
    int usedY = byRows ? std::min(rows, lines) : std::min(rows, n);
    float cell = axis == 0 ? cellSize.x : cellSize.y;
    float gap = axis == 0 ? spacing.x : spacing.y;
    int used = axis == 0 ? usedX : usedY;
    // Two cells of 100 with a gap of 10 take 210; centred in an inner size of 400 they start 95
    // after the padding.
    float required = cell * used + gap * (used - 1);
    float start = padding.Start(axis) + (InnerSize(axis) - required) * AlignmentFraction(axis);
    int c = static_cast<int>(startCorner);
    // Relies on the order of Corner: odd values are on the right, and 2 and 3 are at the bottom.
    bool flip = axis == 0 ? c % 2 == 1 : c / 2 == 1;
    for (int i = 0; i < n; i++) {
        // With 3 cells per line, cell 4 lands at x 1, y 1 in either direction.
        int x = byRows ? i % perLine : i / perLine;
        int y = byRows ? i / perLine : i % perLine;
        int at = axis == 0 ? x : y;
        // Mirrors within the used cells rather than the whole fit: of 3 used, cell 0 goes to place
        // 2.
        if (flip) at = used - 1 - at;
        LayoutPass::PlaceChild(*children[static_cast<std::size_t>(i)], axis, start + (cell + gap) * at, cell);
    }
}

void GridLayoutGroup::WriteDumpFields(Json& out) const {
    out["cellSize"] = Json::array({cellSize.x, cellSize.y});
    out["spacing"] = Json::array({spacing.x, spacing.y});
    // Dumped as 0 for a flexible grid, whose counts do not depend on it.
    out["constraintCount"] = constraint == Constraint::Flexible ? 0 : constraintCount;
}

}  // namespace Engine::UI
