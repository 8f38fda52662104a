/*
 * Turns a focused field's caret and selection indices into rectangles over the label's text.
 * BuildMesh takes the label's layout for this graphic's own rectangle, and PlaceOf turns code
 * point indices into positions in it. Highlights go in first, then the caret, then the focus line,
 * which does not blink. A text without lines has nothing to measure, so a one-character layout
 * kept between calls gives the caret its height.
 */
#include "Engine/UI/InputCaret.h"

#include <algorithm>

#include "Engine/UI/InputField.h"
#include "Engine/UI/Label.h"

namespace Engine::UI {

namespace {
constexpr float kCaretWidth = 2;
constexpr float kFocusLine = 3;

// The descent is estimated as 0.3 of the ascent: top 0 and baseline 10 give a bottom of 13.
float LineBottom(const Text::TextLine& line) { return line.baseline + (line.baseline - line.top) * 0.3f; }
}  // namespace

InputCaret::Place InputCaret::PlaceOf(const Text::TextLayout& layout, int index) {
    if (layout.lines.empty()) return {};
    const Text::TextLine* line = &layout.lines.back();
    for (const auto& l : layout.lines)
        if (index < l.end) {
            line = &l;
            break;
        }
    // The line's right edge stands when no glyph follows the index, as at the end of the text. An
    // index before the line's start moves to its left edge.
    Place p{line->x + line->width, line->top, LineBottom(*line)};
    if (index < line->start) p.x = line->x;
    for (const auto& g : layout.glyphs)
        if (g.cluster >= index && g.cluster >= line->start && g.cluster < line->end) {
            p.x = g.x;
            break;
        }
    return p;
}

void InputCaret::BuildMesh(const LayoutRect& rect, float pixelScale, UIMesh& mesh) {
    mesh.Clear();
    InputField* f = field.Get();
    Label* label = f ? f->textComponent.Get() : nullptr;
    // The label must share this object, because `rect` is used below as the label's box.
    if (!f || !label || !f->IsFocused() || label->GetObject() != GetObject()) return;
    Color textColor = label->DrawColor();
    Color caret = f->caretColor.a > 0 ? f->caretColor : textColor;
    float top = rect.y + rect.height;  // layout y = 0
    auto toY = [&](float layoutY) { return top - layoutY; };
    float unit = pixelScale > 0 ? 1 / pixelScale : 1;

    const Text::TextLayout* layout = &label->LayoutIn(rect.width, rect.height);
    int start = std::min(f->CaretPosition(), f->SelectionAnchor());
    int end = std::max(f->CaretPosition(), f->SelectionAnchor());
    if (start != end) {
        for (const auto& line : layout->lines) {
            int a = std::max(start, line.start), b = std::min(end, line.end);
            if (a >= b) continue;
            Place pa = PlaceOf(*layout, a), pb = PlaceOf(*layout, b);
            // PlaceOf puts an index equal to line.end on the following line, if there is one, so
            // the highlight then ends at this line's own edge.
            float right = b >= line.end ? line.x + line.width : pb.x;
            mesh.AddRect(rect.x + pa.x, toY(LineBottom(line)), rect.x + right, toY(line.top), 0, 1, 0, 1,
                         f->selectionColor);
        }
    }
    if (layout->lines.empty()) {
        Text::TextStyle style;
        style.font = label->ResolvedFont();
        style.fontSize = static_cast<float>(label->fontSize);
        style.fontStyle = label->fontStyle;
        style.alignment = label->alignment;
        style.lineSpacing = label->lineSpacing;
        style.horizontalOverflow = label->horizontalOverflow;
        style.verticalOverflow = Text::VerticalWrapMode::Overflow;
        if (emptyLayout_.width != rect.width || emptyLayout_.height != rect.height ||
            emptyLayout_.style.fontSize != style.fontSize || emptyLayout_.style.alignment != style.alignment ||
            emptyLayout_.style.font != style.font)
            emptyLayout_ = Text::Layout("|", style, rect.width, rect.height);
        layout = &emptyLayout_;
    }
    if (f->CaretShown() && !layout->lines.empty()) {
        Place p = layout == &emptyLayout_ ? PlaceOf(*layout, 0) : PlaceOf(*layout, f->CaretPosition());
        if (layout == &emptyLayout_) {
            const auto& line = layout->lines.front();
            int column = static_cast<int>(label->alignment) % 3;
            p.x = column == 0 ? line.x : column == 1 ? line.x + line.width / 2 : line.x + line.width;
        }
        float w = std::max(kCaretWidth, unit);
        // Centred on its place but kept inside: with x 0 and width 100, a caret 2 wide at 100 goes
        // from 99 to 98. The inner max keeps the upper bound from falling below the lower, as
        // std::clamp requires.
        float x = std::clamp(rect.x + p.x - w / 2, rect.x, rect.x + std::max(0.0f, rect.width - w));
        mesh.AddRect(x, toY(p.bottom), x + w, toY(p.top), 0, 1, 0, 1, caret);
    }
    Color focus = caret;
    focus.a *= 0.8f;
    float h = std::max(kFocusLine, unit);
    mesh.AddRect(rect.x, rect.y, rect.x + rect.width, rect.y + h, 0, 1, 0, 1, focus);
}

void InputCaret::RemapReferences(const CloneMap& map) { field = map.Remap(field.Get()); }

void InputCaret::WriteDumpFields(Json& out) const {
    const InputField* f = field.Get();
    out["shown"] = f && f->CaretShown();
}

}  // namespace Engine::UI
