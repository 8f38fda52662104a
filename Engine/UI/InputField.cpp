#include "Engine/UI/InputField.h"

#include "Engine/Core/Input.h"
#include "Engine/Core/Utf8.h"
#include "Engine/UI/EventSystem.h"

namespace Engine::UI {

void InputField::SetText(const std::string& value) {
    std::u32string cps = Utf8::Decode(value);
    std::string v = value;
    if (characterLimit > 0 && static_cast<int>(cps.size()) > characterLimit) {
        cps.resize(static_cast<std::size_t>(characterLimit));
        v = Utf8::Encode(cps);
    }
    if (v == text_) return;
    text_ = std::move(v);
    Refresh();
    onValueChanged.Invoke(text_);
}

std::string InputField::DisplayText() const {
    if (contentType != ContentType::Password) return text_;
    std::size_t n = Utf8::Decode(text_).size();
    std::string out;
    for (std::size_t i = 0; i < n; ++i) Utf8::Append(out, asteriskChar);
    return out;
}

void InputField::Refresh() {
    if (Label* l = textComponent.Get()) l->text = DisplayText();
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    EventSystem::SetSelectedGameObject(GetObject());
    ActivateInputField();
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Update() {
    Refresh();
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    std::u32string cps = Utf8::Decode(text_);
    bool changed = false;
    if (Input::GetKeyDown(KeyCode::Backspace) && !cps.empty()) {
        cps.pop_back();
        changed = true;
    }
    for (char32_t c : Utf8::Decode(Input::InputString())) {
        // One line: control characters (Return, Backspace, Tab as typed text) do not enter the text.
        if (c < 0x20 || c == 0x7f) continue;
        if (characterLimit > 0 && static_cast<int>(cps.size()) >= characterLimit) break;
        cps.push_back(c);
        changed = true;
    }
    if (changed) SetText(Utf8::Encode(cps));
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        onSubmit.Invoke(text_);
        DeactivateInputField();
    }
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    textComponent = map.Remap(textComponent.Get());
    placeholder = map.Remap(placeholder.Get());
}

void InputField::WriteDumpFields(Json& out) const {
    out["text"] = DisplayText();
    out["interactable"] = interactable;
}

}  // namespace Engine::UI
