#pragma once
// The headless backend: a software surface of the screen size, no window and no video driver.
// It draws only when a frame is captured.
#include "Engine/UI/SdlRenderer.h"

struct SDL_Surface;

namespace Engine::UI {

class HeadlessRenderer : public SdlRenderer {
public:
    HeadlessRenderer(int width, int height);
    ~HeadlessRenderer() override;

    std::string Name() const override { return "headless"; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetSize(int width, int height) override;
    bool SetFullScreenWindow(bool fullScreen) override;
    bool IsFullScreenWindow() const override { return fullScreen_; }
    bool DrawsEveryFrame() const override { return false; }

private:
    void Create();

    int width_, height_;
    bool fullScreen_ = false;
    SDL_Surface* surface_ = nullptr;
};

}  // namespace Engine::UI
