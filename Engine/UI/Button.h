#pragma once
// A button: a click on it (press and release on it, no drag) runs its click listeners while it is
// interactable.
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEvent.h"

namespace Engine::UI {

class Button : public ComponentOf<Button, Selectable>, public IPointerClickHandler {
public:
    Button() = default;
    // Copies keep the settings; listeners stay with the original (they may point into it).
    Button(const Button& o) : ComponentOf<Button, Selectable>(o) {}

    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Runs the listeners as a click would.
    void Press();
    void WriteDumpFields(Json& out) const override;
};

}  // namespace Engine::UI
