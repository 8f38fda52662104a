#pragma once
// A slider: a value between `minValue` and `maxValue` (whole numbers only when asked), shown by a
// fill rectangle stretched from the start edge to the value and a handle at the value. Pressing on
// the slider or dragging it sets the value from the pointer's place along the track (the handle's
// parent, else the fill's parent, else the slider itself) while it is interactable.
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEvent.h"

namespace Engine::UI {

class Slider : public ComponentOf<Slider, Selectable>, public IDragHandler, public IBeginDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    // Copies keep the settings; listeners stay with the original.
    Slider(const Slider& o)
        : ComponentOf<Slider, Selectable>(o), fillRect(o.fillRect), handleRect(o.handleRect), direction(o.direction),
          minValue(o.minValue), maxValue(o.maxValue), wholeNumbers(o.wholeNumbers), value_(o.value_) {}

    Ref<Object> fillRect;
    Ref<Object> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    float Value() const { return value_; }
    // Clamped to the range (and rounded for whole numbers); raises onValueChanged when it changes
    // and `notify` is set. Moves the fill and handle.
    void SetValue(float value, bool notify = true);
    // 0 at the start edge, 1 at the end edge.
    float NormalizedValue() const;
    void SetNormalizedValue(float t, bool notify = true);

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void Start() override;
    void RemapReferences(const CloneMap& map) override;
    void WriteDumpFields(Json& out) const override;

private:
    float Clamped(float v) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);
    Object* Track() const;
    bool Vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
    bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float value_ = 0;
};

}  // namespace Engine::UI
