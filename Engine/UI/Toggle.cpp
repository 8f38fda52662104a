/*
 * Turns clicks and calls into a value that the toggle's graphic, listeners and group agree on. A
 * click goes through SetIsOn, which may refuse to turn off, then stores the value, has the group
 * switch the others off, sets the graphic and raises the event. Group membership follows OnEnable
 * and OnDisable, so a disabled toggle neither counts in its group nor is switched off by it.
 */
#include "Engine/UI/Toggle.h"

namespace Engine::UI {

void Toggle::SetIsOn(bool value, bool notify) {
    if (isOn == value) return;
    ToggleGroup* g = group.Get();
    // The last toggle on in a group that allows none off stays on.
    if (!value && g && !g->allowSwitchOff && IsActiveAndEnabled()) {
        bool othersOn = false;
        for (Toggle* t : g->ActiveToggles())
            if (t != this && t->isOn) othersOn = true;
        if (!othersOn) return;
    }
    // Stored before the group is told, so listeners of the toggles going off already read the new
    // value here.
    isOn = value;
    if (value && g && IsActiveAndEnabled()) g->NotifyToggleOn(this, notify);
    if (Graphic* gr = graphic.Get()) gr->SetEnabled(isOn);
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group.Get()) old->UnregisterToggle(this);
    group = g;
    if (g && IsActiveAndEnabled()) {
        g->RegisterToggle(this);
        if (isOn) g->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group.Get()) g->RegisterToggle(this);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group.Get()) g->UnregisterToggle(this);
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    // The scene reader writes isOn directly, without SetIsOn; this brings the graphic in line
    // afterwards.
    if (Graphic* gr = graphic.Get(); gr && gr->Enabled() != isOn) gr->SetEnabled(isOn);
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    graphic = map.Remap(graphic.Get());
    group = map.Remap(group.Get());
}

void Toggle::WriteDumpFields(Json& out) const {
    out["isOn"] = isOn;
    out["interactable"] = interactable;
}

}  // namespace Engine::UI
