/*
 * Holds the toggles that registered themselves and switches the others off when one goes on. Loops
 * that raise events run over the separate vector from ActiveToggles, so a listener that registers
 * or unregisters a toggle does not disturb them.
 */
#include "Engine/UI/ToggleGroup.h"

#include "Engine/UI/Toggle.h"

namespace Engine::UI {

void ToggleGroup::RegisterToggle(Toggle* t) {
    // Dead references are dropped on each registration, and a toggle already listed is not added
    // twice.
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r.Alive(); });
    for (auto& r : toggles_)
        if (r.Get() == t) return;
    toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r.Alive() || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool notify) {
    for (Toggle* other : ActiveToggles())
        if (other != t && other->isOn) {
            other->isOn = false;
            if (Graphic* gr = other->graphic.Get()) gr->SetEnabled(false);
            if (notify) other->onValueChanged.Invoke(false);
        }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : ActiveToggles())
        if (t->isOn) return true;
    return false;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = allowSwitchOff;
    // SetIsOn refuses to turn off the last toggle that is on while this is false, so it is lifted
    // for the loop and put back afterwards.
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) t->SetIsOn(false, notify);
    allowSwitchOff = old;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.Get(); t && t->IsActiveAndEnabled()) out.push_back(t);
    return out;
}

}  // namespace Engine::UI
