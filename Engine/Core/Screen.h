#pragma once
// The screen: its size in pixels and its window mode. The window backend reports size changes with
// SetSize and performs mode changes through the resolution handler it registers.
#include <functional>

#include "Engine/Core/Vector.h"

namespace Engine {

enum class FullScreenMode { Windowed, FullScreenWindow };

class Screen {
public:
    static int Width();
    static int Height();
    static FullScreenMode Mode();
    static void SetSize(int width, int height);  // the backend's report; no window change

    // Asks the backend for a resolution; the size and mode are recorded even without a backend.
    static void SetResolution(int width, int height, FullScreenMode mode);
    using ResolutionHandler = std::function<void(int width, int height, FullScreenMode mode)>;
    static void SetResolutionHandler(ResolutionHandler handler);

    // Window pixels (top-left origin) to screen pixels (top-left origin); the window backend sets the
    // mapping when it scales the screen into its window. Identity by default.
    static Vector2 WindowToScreen(Vector2 windowPoint);
    static void SetWindowToScreenMapper(std::function<Vector2(Vector2)> mapper);

    // Back to 1920 x 1080, windowed, no handlers (tests).
    static void Reset();
};

}  // namespace Engine
