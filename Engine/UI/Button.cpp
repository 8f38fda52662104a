/*
 * Turns a click with button 0, or a direct call to Press, into a run of the listeners, provided
 * the button is active, enabled and interactable.
 */
#include "Engine/UI/Button.h"

namespace Engine::UI {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != 0) return;
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::WriteDumpFields(Json& out) const {
    out["interactable"] = interactable;
    out["listeners"] = onClick.ListenerCount();
}

}  // namespace Engine::UI
