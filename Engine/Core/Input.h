#pragma once
// Keyboard and mouse state polled per frame. Platform events and the --script runner queue raw events;
// the main loop applies them at the start of each frame, so "down" and "up" hold for exactly one frame.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/GuiEvent.h"
#include "Engine/Core/KeyCode.h"
#include "Engine/Core/Vector.h"

namespace Engine {

class Input {
public:
    // Polling (this frame).
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool AnyKey();      // any key or mouse button held
    static bool AnyKeyDown();  // any key or mouse button went down this frame
    // Screen pixels, bottom-left origin.
    static Vector2 MousePosition();
    static Vector2 MouseScrollDelta();
    // Text typed this frame (UTF-8).
    static const std::string& InputString();
    // The events of this frame, in arrival order, for the GUI pass.
    static const std::vector<GuiEvent>& FrameEvents();

    // Feeding (any order; applied at the next BeginFrame). Positions: bottom-left origin.
    static void QueueKey(KeyCode key, bool down);
    static void QueueMouseButton(int button, bool down);
    static void QueueMouseMove(Vector2 position);
    static void QueueScroll(Vector2 delta);
    static void QueueText(const std::string& utf8);

    // The clipboard's text. Without a platform clipboard (headless, tests) it is kept in memory.
    static std::string ClipboardText();
    static void SetClipboardText(const std::string& utf8);
    // The platform's clipboard (the window's event layer installs it; empty functions remove it). A
    // backend that can't serve (no window yet) returns none or false, and the memory copy serves.
    static void SetClipboardBackend(std::function<std::optional<std::string>()> get,
                                    std::function<bool(const std::string&)> set);

    // The main loop: drop last frame's down/up marks and apply the queued events.
    static void BeginFrame();
    static void Reset();
};

}  // namespace Engine
