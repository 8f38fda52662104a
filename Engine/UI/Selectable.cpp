/*
 * Records pressed and hovered from pointer events and turns them into the target graphic's tint in
 * LateUpdate, asking afresh each time whether the widget is interactable.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystem.h"

namespace Engine::UI {

bool Selectable::IsInteractable() const {
    if (!interactable || !Enabled()) return false;
    const Object* o = GetObject();
    return !o || CanvasGroup::Combined(*o).interactable;
}

Graphic* Selectable::TintedGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != 0) return;
    if (IsInteractable()) EventSystem::SetSelectedGameObject(GetObject());
    pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { hovered_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { hovered_ = false; }

// Disabled wins over pressed, and pressed over hovered: a widget held under the pointer has both
// flags set and shows the pressed colour.
void Selectable::LateUpdate() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (!IsInteractable()) g->stateTint = colors.disabled;
    else if (pressed_) g->stateTint = colors.pressed;
    else if (hovered_) g->stateTint = colors.highlighted;
    else g->stateTint = colors.normal;
}

// Clearing the flags keeps a widget disabled in mid-press from coming back pressed.
void Selectable::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    if (Graphic* g = targetGraphic.Get()) g->stateTint = colors.normal;
}

void Selectable::RemapReferences(const CloneMap& map) { targetGraphic = map.Remap(targetGraphic.Get()); }

}  // namespace Engine::UI
