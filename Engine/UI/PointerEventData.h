#pragma once
// What a pointer event carries. Positions are screen pixels with a bottom-left origin.
#include "Engine/Core/Vector.h"
#include "Engine/Scene/Ref.h"

namespace Engine {
class Object;
}

namespace Engine::UI {

struct PointerEventData {
    int button = 0;
    Vector2 position;
    Vector2 delta;          // movement since the previous frame
    Vector2 pressPosition;  // where the press began
    Vector2 scrollDelta;
    int clickCount = 0;     // presses in a row on one object, each within the double-click interval
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<Object> pointerEnter;    // the object under the pointer that took the enter
    Ref<Object> pointerPress;    // the object that took the press (or would take the click)
    Ref<Object> rawPointerPress; // the object hit by the press
    Ref<Object> pointerDrag;     // the object that takes the drag
    Ref<Object> pointerCurrentRaycast;  // the top object hit this frame
    bool used = false;
    void Use() { used = true; }
};

}  // namespace Engine::UI
