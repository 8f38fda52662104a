#pragma once
// What a focused input field draws over its text label (a graphic on the label's own object, added by
// the field): the selection's highlight, the blinking caret where the next character goes and a focus
// line along the bottom of the label's rectangle. Draws nothing while its field is not focused or
// gone. Takes no pointer hits.
#include "Engine/Scene/Ref.h"
#include "Engine/Text/TextLayout.h"
#include "Engine/UI/Graphic.h"

namespace Engine::UI {

class InputField;
class Label;

class InputCaret : public ComponentOf<InputCaret, Graphic> {
public:
    InputCaret() { raycastTarget = false; }

    Ref<InputField> field;

    // Where the caret before code point `index` stands in the label's layout (units from the box's
    // top-left, y downwards): its x, and the top and bottom of its line.
    struct Place {
        float x = 0, top = 0, bottom = 0;
    };
    static Place PlaceOf(const Text::TextLayout& layout, int index);

    void BuildMesh(const LayoutRect& rect, float pixelScale, UIMesh& mesh) override;
    void RemapReferences(const CloneMap& map) override;
    void WriteDumpFields(Json& out) const override;

private:
    // The layout of one character of the label's style, for the caret of an empty text.
    Text::TextLayout emptyLayout_;
};

}  // namespace Engine::UI
