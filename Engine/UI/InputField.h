#pragma once
// A one-line text field. A press selects it and starts editing; typed text is appended, Backspace
// removes the last character, Return submits and ends the edit, selecting another object ends it too.
// The text label shows the text (a password field shows one asterisk per character); the
// placeholder shows while the text is empty.
#include <string>

#include "Engine/UI/Label.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEvent.h"

namespace Engine::UI {

class InputField : public ComponentOf<InputField, Selectable>, public IPointerClickHandler {
public:
    enum class ContentType { Standard, Password };

    InputField() = default;
    InputField(const InputField& o)
        : ComponentOf<InputField, Selectable>(o), textComponent(o.textComponent), placeholder(o.placeholder),
          contentType(o.contentType), asteriskChar(o.asteriskChar), characterLimit(o.characterLimit), text_(o.text_) {}

    Ref<Label> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    char32_t asteriskChar = U'*';
    // Most characters the text may hold; 0: no limit.
    int characterLimit = 0;

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    UIEvent<const std::string&> onSubmit;

    const std::string& Text() const { return text_; }
    // Cut to the character limit; raises onValueChanged when it changes.
    void SetText(const std::string& value);
    // What the label shows.
    std::string DisplayText() const;

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Update() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;
    void WriteDumpFields(Json& out) const override;

private:
    void Refresh();

    std::string text_;
    bool focused_ = false;
};

}  // namespace Engine::UI
