#pragma once
// Captures the screen: the current state of every canvas and GUI label drawn into a frame of the
// screen size, headless too.
#include <memory>
#include <string>

#include "Engine/Graphics/Texture.h"

namespace Engine::UI {

class ScreenCapture {
public:
    // None when nothing can be drawn.
    static std::shared_ptr<Texture> CaptureScreenshotAsTexture();
    // PNG into `file`, written atomically; false (with an error line) on failure.
    static bool CaptureScreenshot(const std::string& file);
};

}  // namespace Engine::UI
