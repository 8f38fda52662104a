#pragma once
// The window backend: an accelerated SDL window, resizable, high-density aware. The UI's screen
// (Width x Height) is drawn straight into the window's drawable at its real pixel size, letter-boxed
// when the window's shape differs, so texts and pictures are rasterised for the size they are shown
// at. Pointer positions in the window are mapped back to screen pixels (Screen::WindowToScreen)
// while the window lives.
#include <optional>

#include "Engine/Core/Vector.h"

#include "Engine/UI/SdlRenderer.h"

struct SDL_Window;

namespace Engine::UI {

class WindowRenderer : public SdlRenderer {
public:
    // None when no window can be made (no display): the caller falls back to headless.
    static std::unique_ptr<WindowRenderer> Create(const std::string& title, int width, int height);
    // The usable part of the main display (without panels and docks) in window units; none without
    // a display.
    static std::optional<PixelRect> UsableDisplayBounds();
    ~WindowRenderer() override;

    std::string Name() const override { return "window"; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetSize(int width, int height) override;
    bool SetFullScreenWindow(bool fullScreen) override;
    bool IsFullScreenWindow() const override { return fullScreen_; }
    bool DrawsEveryFrame() const override { return true; }

    SDL_Window* Window() const { return window_; }
    // A point in window units (as pointer events give them) in screen pixels, top-left origin.
    Vector2 WindowToScreen(Vector2 windowPoint) const;

protected:
    void Present() override;

private:
    WindowRenderer() = default;

    SDL_Window* window_ = nullptr;
    int width_ = 0, height_ = 0;
    bool fullScreen_ = false;
};

}  // namespace Engine::UI
