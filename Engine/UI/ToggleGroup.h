#pragma once
// Toggles of which at most one is on (exactly one unless the group allows switching all off).
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"

namespace Engine::UI {

class Toggle;

class ToggleGroup : public ComponentOf<ToggleGroup> {
public:
    ToggleGroup() = default;
    // A copy starts without members: its toggles join it when they are enabled.
    ToggleGroup(const ToggleGroup& o) : ComponentOf<ToggleGroup>(o), allowSwitchOff(o.allowSwitchOff) {}

    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // `t` was turned on: every other toggle of the group goes off.
    void NotifyToggleOn(Toggle* t, bool notify = true);
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool notify = true);
    std::vector<Toggle*> ActiveToggles() const;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Engine::UI
