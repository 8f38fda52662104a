#pragma once
// One event of the immediate-mode GUI pass (OnGUI). Positions have a top-left origin.
#include "Engine/Core/KeyCode.h"
#include "Engine/Core/Vector.h"

namespace Engine {

enum class GuiEventType { MouseDown, MouseUp, MouseMove, MouseDrag, KeyDown, KeyUp, ScrollWheel, Repaint, Layout };

struct GuiEvent {
    GuiEventType type = GuiEventType::Layout;
    KeyCode keyCode = KeyCode::None;  // key events: the key; None for a pure text character
    char32_t character = 0;           // key-down events that type a character
    int button = 0;                   // mouse events
    Vector2 mousePosition;            // screen pixels, top-left origin
    Vector2 delta;                    // drag movement or scroll amount
    bool shift = false, control = false, alt = false;  // modifier keys held when the event came
};

// The event the GUI pass is delivering (Layout outside the pass); drawing calls act on Repaint.
const GuiEvent& CurrentGuiEvent();
void SetCurrentGuiEvent(const GuiEvent* event);

}  // namespace Engine
