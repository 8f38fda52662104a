#pragma once
// A one-line text field. A press selects it and starts editing (the focus); Tab and Shift+Tab pass
// the focus to the next or previous field of the same canvas in screen order (top to bottom, left to
// right), selecting that field's text. While focused the field takes the frame's keys in order:
// typed text goes in at the caret (replacing a selection), Left/Right/Home/End move the caret (with
// Shift they select), Backspace/Delete remove before/after it, Ctrl+A selects all, Ctrl+C/Ctrl+X copy
// or cut the selection (never in a password field), Ctrl+V pastes the clipboard's text on one line.
// The character limit holds for all of it. Return submits, ends the edit and presses the submit
// button when one is set; selecting another object ends the edit too.
//
// The text label shows the text (a password field shows its mask character per character, and the
// text reaches no dump, label or log); the placeholder shows while the text is empty. A focused field
// draws a blinking caret, its selection and a focus line on the text label's object (InputCaret,
// added there on the first focus). An edit by the user clears the error label, when one is set.
#include <string>

#include "Engine/Core/GuiEvent.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/TextEdit.h"
#include "Engine/UI/UIEvent.h"

namespace Engine::UI {

class InputField : public ComponentOf<InputField, Selectable>, public IPointerClickHandler {
public:
    enum class ContentType { Standard, Password };

    // The caret blinks: shown for this long, hidden as long (seconds, unscaled), shown again at each key.
    static constexpr double kBlinkSeconds = 0.5;

    InputField() = default;
    InputField(const InputField& o)
        : ComponentOf<InputField, Selectable>(o), textComponent(o.textComponent), placeholder(o.placeholder),
          submitButton(o.submitButton), errorLabel(o.errorLabel), contentType(o.contentType),
          asteriskChar(o.asteriskChar), characterLimit(o.characterLimit), caretColor(o.caretColor),
          selectionColor(o.selectionColor), text_(o.text_) {}

    Ref<Label> textComponent;
    Ref<Graphic> placeholder;
    // Pressed by Return (after onSubmit).
    Ref<Button> submitButton;
    // Emptied when the user changes the text.
    Ref<Label> errorLabel;
    ContentType contentType = ContentType::Standard;
    char32_t asteriskChar = U'*';
    // Most characters the text may hold; 0: no limit.
    int characterLimit = 0;
    // Alpha 0: the text label's colour.
    Color caretColor{0, 0, 0, 0};
    Color selectionColor{0.45f, 0.65f, 1.0f, 0.45f};

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    UIEvent<const std::string&> onSubmit;

    const std::string& Text() const { return text_; }
    // Cut to the character limit, the caret at the end; raises onValueChanged when it changes.
    void SetText(const std::string& value);
    // What the label shows.
    std::string DisplayText() const;

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Caret and selection in code points of the text.
    int CaretPosition() const { return edit_.Caret(); }
    int SelectionAnchor() const { return edit_.Anchor(); }
    void SetSelection(int anchor, int caret);
    // The caret is drawn this frame (focused, in the shown half of its blink).
    bool CaretShown() const;

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Update() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;
    void WriteDumpFields(Json& out) const override;

private:
    void Refresh();
    // Applies one key-down event; false when the field let go of the focus (Tab, Return).
    bool HandleKey(const GuiEvent& e, bool& changed);
    void FocusNeighbour(bool backwards);
    void Changed();

    std::string text_;
    TextEdit edit_;
    bool focused_ = false;
    double blinkStart_ = 0;
};

}  // namespace Engine::UI
