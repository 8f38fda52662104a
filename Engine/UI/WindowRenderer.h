#pragma once
// The window backend: an accelerated SDL window, resizable. The UI draws into a target of the
// screen size, which is scaled to the window keeping its aspect.
#include "Engine/UI/SdlRenderer.h"

struct SDL_Window;
struct SDL_Texture;

namespace Engine::UI {

class WindowRenderer : public SdlRenderer {
public:
    // None when no window can be made (no display): the caller falls back to headless.
    static std::unique_ptr<WindowRenderer> Create(const std::string& title, int width, int height);
    ~WindowRenderer() override;

    std::string Name() const override { return "window"; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetSize(int width, int height) override;
    bool SetFullScreenWindow(bool fullScreen) override;
    bool IsFullScreenWindow() const override { return fullScreen_; }
    bool DrawsEveryFrame() const override { return true; }

    void BeginFrame(const Color& clear) override;
    SDL_Window* Window() const { return window_; }

protected:
    void Present() override;

private:
    WindowRenderer() = default;
    bool MakeTarget();

    SDL_Window* window_ = nullptr;
    SDL_Texture* target_ = nullptr;
    int width_ = 0, height_ = 0;
    bool fullScreen_ = false;
};

}  // namespace Engine::UI
