/*
 * Applies the frame's key events to an edit buffer and publishes the result to the label, the
 * placeholder and the listeners. The buffer `edit_` holds code points, caret and selection, while
 * `text_` is the UTF-8 copy that callers read; Changed brings the copy up to date after user
 * edits. Update feeds events to HandleKey only while the field is focused, and gathers edits so
 * that listeners hear of them together. Focus starts in ActivateInputField and ends in
 * DeactivateInputField, whichever way it was gained or lost.
 */
#include "Engine/UI/InputField.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Input.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Utf8.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/InputCaret.h"
#include "Engine/UI/Layout.h"

namespace Engine::UI {

namespace {

// The frame's events up to `next` were taken by a field that passed the focus on (Tab): the field that
// got it starts after them, so one Tab moves the focus once.
struct Handoff {
    std::int64_t frame = -1;
    std::size_t next = 0;
};
Handoff gHandoff;
const ResetEntry kReset{"InputField", ResetRank::kUi + 2, [] { gHandoff = {}; }};

bool IsReturn(KeyCode k) { return k == KeyCode::Return || k == KeyCode::KeypadEnter; }

}  // namespace

void InputField::SetText(const std::string& value) {
    // The limit must be in place before Reset, which cuts the text to it. The comparison below
    // uses the cut text: with limit 3 and "abc" held, setting "abcd" raises no event.
    edit_.limit = characterLimit;
    edit_.Reset(Utf8::Decode(value));
    std::string v = Utf8::Encode(edit_.Text());
    if (v == text_) return;
    text_ = std::move(v);
    Refresh();
    onValueChanged.Invoke(text_);
}

std::string InputField::DisplayText() const {
    if (contentType != ContentType::Password) return text_;
    // Counts code points, not bytes, so a two-byte character gets one mask character and caret
    // indices also fit the masked label.
    std::size_t n = Utf8::Decode(text_).size();
    std::string out;
    for (std::size_t i = 0; i < n; ++i) Utf8::Append(out, asteriskChar);
    return out;
}

void InputField::SetSelection(int anchor, int caret) { edit_.Select(anchor, caret); }

bool InputField::CaretShown() const {
    if (!focused_) return false;
    double t = Time::UnscaledTimeSinceStart() - blinkStart_;
    // One cycle lasts twice kBlinkSeconds, here 1 second: at 0.3 s the caret is shown, at 0.7 s
    // hidden, at 1.2 s shown again.
    return std::fmod(std::max(0.0, t), 2 * kBlinkSeconds) < kBlinkSeconds;
}

// Also runs at the start of each Update, so text written straight into the label is replaced
// there, and a changed content type shows without an edit.
void InputField::Refresh() {
    if (Label* l = textComponent.Get()) l->text = DisplayText();
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    if (!focused_) blinkStart_ = Time::UnscaledTimeSinceStart();
    focused_ = true;
    if (Label* l = textComponent.Get()) {
        Object* o = l->GetObject();
        // An existing caret is kept, so gaining the focus again adds no second one.
        if (o && !o->GetComponent<InputCaret>()) o->AddComponent<InputCaret>()->field = this;
    }
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that ends the edit again returns at once and
    // onEndEdit is not raised twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    EventSystem::SetSelectedGameObject(GetObject());
    // Return ends the edit without changing the EventSystem's selection, so the field may still be
    // the selected object when clicked. This call starts the edit without relying on OnSelect.
    ActivateInputField();
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Changed() {
    text_ = Utf8::Encode(edit_.Text());
    Refresh();
    // Cleared before the listeners run, so an error message that one of them sets stays visible.
    if (Label* error = errorLabel.Get(); error && !error->text.empty()) error->text.clear();
    onValueChanged.Invoke(text_);
}

void InputField::FocusNeighbour(bool backwards) {
    Object* self = GetObject();
    if (!self) return;
    Canvas* canvas = Layout::RootCanvasOf(*self);
    struct Candidate {
        InputField* field;
        LayoutRect rect;
    };
    std::vector<Candidate> order;
    for (InputField* f : Object::FindObjectsOfType<InputField>()) {
        Object* o = f->GetObject();
        if (!o || !f->IsActiveAndEnabled() || !f->IsInteractable() || Layout::RootCanvasOf(*o) != canvas) continue;
        if (auto r = Layout::ScreenRect(*o)) order.push_back({f, *r});
    }
    std::stable_sort(order.begin(), order.end(), [](const Candidate& a, const Candidate& b) {
        if (std::fabs(a.rect.y - b.rect.y) > 1) return a.rect.y < b.rect.y;
        return a.rect.x < b.rect.x;
    });
    auto it = std::find_if(order.begin(), order.end(), [this](const Candidate& c) { return c.field == this; });
    if (it == order.end() || order.size() < 2) return;
    std::size_t i = static_cast<std::size_t>(it - order.begin());
    std::size_t n = order.size();
    // Wraps at both ends. Adding n before subtracting keeps the unsigned index from going below
    // zero: with 3 fields, going back from 0 gives (0 + 2) % 3 = 2.
    InputField* next = order[backwards ? (i + n - 1) % n : (i + 1) % n].field;
    EventSystem::SetSelectedGameObject(next->GetObject());
    next->ActivateInputField();
    next->edit_.SelectAll();
}

bool InputField::HandleKey(const GuiEvent& e, bool& changed) {
    // Restarting the blink at each key keeps the caret visible while the user types.
    blinkStart_ = Time::UnscaledTimeSinceStart();
    edit_.limit = characterLimit;
    // Typed characters come as events without a key code. The switch below handles only editing
    // keys and shortcuts, so a plain A does nothing there.
    if (e.keyCode == KeyCode::None) {
        if (e.character) changed |= edit_.Insert(std::u32string(1, e.character));
        return true;
    }
    using M = TextEdit::Move;
    const bool secret = contentType == ContentType::Password;
    switch (e.keyCode) {
    case KeyCode::Backspace: changed |= edit_.Backspace(); break;
    case KeyCode::Delete: changed |= edit_.Delete(); break;
    case KeyCode::LeftArrow: edit_.MoveCaret(M::Left, e.shift); break;
    case KeyCode::RightArrow: edit_.MoveCaret(M::Right, e.shift); break;
    case KeyCode::Home: edit_.MoveCaret(M::Home, e.shift); break;
    case KeyCode::End: edit_.MoveCaret(M::End, e.shift); break;
    case KeyCode::A:
        if (e.control) edit_.SelectAll();
        break;
    case KeyCode::C:
    case KeyCode::X:
        // The password test comes before both branches, so Ctrl+X in a password field neither
        // copies nor deletes.
        if (!e.control || secret || !edit_.HasSelection()) break;
        Input::SetClipboardText(Utf8::Encode(edit_.SelectedText()));
        if (e.keyCode == KeyCode::X) changed |= edit_.DeleteSelection();
        break;
    case KeyCode::V:
        if (e.control) changed |= edit_.Insert(Utf8::Decode(Input::ClipboardText()));
        break;
    case KeyCode::Tab:
        if (e.control || e.alt) break;
        // The field's listeners see the text before the focus moves on.
        if (changed) Changed();
        changed = false;
        FocusNeighbour(e.shift);
        // Still true when there was no other field to go to; the remaining events then stay with
        // this field.
        return focused_;
    default:
        if (IsReturn(e.keyCode)) {
            // Pending edits are published first, so onSubmit gets the current text. onEndEdit
            // follows from DeactivateInputField, and the button is pressed last, when the field is
            // no longer focused.
            if (changed) Changed();
            changed = false;
            onSubmit.Invoke(text_);
            DeactivateInputField();
            if (Button* b = submitButton.Get()) b->Press();
            return false;
        }
        break;
    }
    return true;
}

void InputField::Update() {
    Refresh();
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Lets the loop notice when a listener called from HandleKey has destroyed this field.
    Ref<InputField> self(this);
    const auto events = Input::FrameEvents();
    // If another field gave up the focus at event 2 of this frame, `next` is 3 and reading starts
    // there. A record from an earlier frame is ignored.
    std::size_t i = gHandoff.frame == Time::FrameCount() ? gHandoff.next : 0;
    bool changed = false;
    for (; i < events.size(); ++i) {
        const GuiEvent& e = events[i];
        if (e.type != GuiEventType::KeyDown) continue;
        bool keep = HandleKey(e, changed);
        if (!self) return;
        if (!keep || !focused_) {
            gHandoff = {Time::FrameCount(), i + 1};
            break;
        }
    }
    if (changed && self) Changed();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // A disabled field ends its edit, so onEndEdit is raised here too if it was focused.
    DeactivateInputField();
}

void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    textComponent = map.Remap(textComponent.Get());
    placeholder = map.Remap(placeholder.Get());
    submitButton = map.Remap(submitButton.Get());
    errorLabel = map.Remap(errorLabel.Get());
}

void InputField::WriteDumpFields(Json& out) const {
    // The display text keeps a password masked in the dump.
    out["text"] = DisplayText();
    out["interactable"] = interactable;
    out["focused"] = focused_;
    out["caret"] = edit_.Caret();
    out["selectionAnchor"] = edit_.Anchor();
}

}  // namespace Engine::UI
