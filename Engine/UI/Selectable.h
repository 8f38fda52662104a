#pragma once
// Base of the interactive widgets: interactable, a target graphic tinted by the widget's state
// (normal, highlighted, pressed, disabled), and selection on press.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/Graphic.h"

namespace Engine::UI {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    struct ColorBlock {
        Color normal{1, 1, 1, 1};
        Color highlighted{0.96f, 0.96f, 0.96f, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    // Interactable, enabled, and not under a canvas group that turns interaction off.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    bool IsHighlighted() const { return hovered_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override {}
    void OnDeselect() override {}

    void LateUpdate() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& o)
        : Component(o), interactable(o.interactable), targetGraphic(o.targetGraphic), colors(o.colors) {}
    // The graphic to tint: the target graphic, else a graphic on the same object.
    Graphic* TintedGraphic() const;

private:
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace Engine::UI
