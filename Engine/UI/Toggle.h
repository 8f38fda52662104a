#pragma once
// A toggle: a click flips it while it is interactable. Its graphic shows while it is on. In a group,
// turning one on turns the others off, and the last one on stays on unless the group allows none.
#include "Engine/UI/Selectable.h"
#include "Engine/UI/ToggleGroup.h"
#include "Engine/UI/UIEvent.h"

namespace Engine::UI {

class Toggle : public ComponentOf<Toggle, Selectable>, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle& o) : ComponentOf<Toggle, Selectable>(o), isOn(o.isOn), graphic(o.graphic), group(o.group) {}

    bool isOn = true;
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    UIEvent<bool> onValueChanged;

    // Raises onValueChanged when the value changes and `notify` is set.
    void SetIsOn(bool value, bool notify = true);
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void RemapReferences(const CloneMap& map) override;
    void WriteDumpFields(Json& out) const override;
};

}  // namespace Engine::UI
