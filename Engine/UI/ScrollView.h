#pragma once
// A scroll view: dragging (or the mouse wheel, by the sensitivity) moves its content inside its
// viewport, vertically unless told otherwise. Clamped movement keeps the content covering the
// viewport (or inside it, when smaller). Without a viewport the view's own rectangle is the
// viewport; when the content is that rectangle itself, nothing bounds it.
#include "Engine/Core/Vector.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/RectLayout.h"
#include "Engine/UI/UIEvent.h"

namespace Engine::UI {

class ScrollView : public ComponentOf<ScrollView>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    ScrollView() = default;
    ScrollView(const ScrollView& o)
        : ComponentOf<ScrollView>(o), content(o.content), viewport(o.viewport), horizontal(o.horizontal),
          vertical(o.vertical), movementType(o.movementType), scrollSensitivity(o.scrollSensitivity) {}

    Ref<Object> content;
    Ref<Object> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    float scrollSensitivity = 1;
    // The normalized position after every move of the content.
    UIEvent<Vector2> onValueChanged;

    // 0..1 per axis: 0 shows the content's left or bottom end, 1 its right or top end.
    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;
    void WriteDumpFields(Json& out) const override;

protected:
    Object* ViewportObject() const;
    // Moves the content by a distance in its parent's space, then clamps and reports.
    void MoveContent(Vector2 delta);
    // Content and viewport bounds in the viewport's space; false when there is nothing to compare.
    bool Bounds(LayoutRect& content, LayoutRect& view);

private:
    bool dragging_ = false;
};

}  // namespace Engine::UI
