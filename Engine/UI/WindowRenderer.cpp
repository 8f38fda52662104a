#include "Engine/UI/WindowRenderer.h"

#include <algorithm>

#include "Engine/Core/Console.h"
#include "Engine/Core/Redraw.h"
#include "Engine/IO/SdlLibrary.h"

namespace Engine::UI {

std::unique_ptr<WindowRenderer> WindowRenderer::Create(const std::string& title, int width, int height) {
    if (!Sdl::Load()) return nullptr;
    if (Sdl::Functions().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Console::Warning(std::string("No video: ") + Sdl::Functions().SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<WindowRenderer> self(new WindowRenderer());
    self->width_ = std::max(width, 1);
    self->height_ = std::max(height, 1);
    self->window_ = Sdl::Functions().SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, self->width_,
                                     self->height_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!self->window_) {
        Console::Warning(std::string("No window: ") + Sdl::Functions().SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = Sdl::Functions().SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r) r = Sdl::Functions().SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Console::Warning(std::string("No renderer: ") + Sdl::Functions().SDL_GetError());
        return nullptr;
    }
    self->Attach(r);
    if (!self->MakeTarget()) return nullptr;
    return self;
}

WindowRenderer::~WindowRenderer() {
    if (target_) Sdl::Functions().SDL_DestroyTexture(target_);
    target_ = nullptr;
    Detach();
    if (window_) Sdl::Functions().SDL_DestroyWindow(window_);
}

bool WindowRenderer::MakeTarget() {
    if (target_) Sdl::Functions().SDL_DestroyTexture(target_);
    target_ = Sdl::Functions().SDL_CreateTexture(Sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!target_) {
        Console::Warning(std::string("No render target: ") + Sdl::Functions().SDL_GetError());
        return false;
    }
    Sdl::Functions().SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
    // The frame is opaque: copied to the window as it is.
    Sdl::Functions().SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    Sdl::Functions().SDL_RenderSetLogicalSize(Sdl(), width_, height_);
    // The new target holds no picture yet.
    Redraw::Request();
    return true;
}

void WindowRenderer::SetSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    if (!fullScreen_) Sdl::Functions().SDL_SetWindowSize(window_, width_, height_);
    MakeTarget();
}

bool WindowRenderer::SetFullScreenWindow(bool fullScreen) {
    if (Sdl::Functions().SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Console::Warning(std::string("Full-screen switch failed: ") + Sdl::Functions().SDL_GetError());
        return false;
    }
    fullScreen_ = fullScreen;
    if (!fullScreen_) Sdl::Functions().SDL_SetWindowSize(window_, width_, height_);
    return true;
}

void WindowRenderer::BeginFrame(const Color& clear) {
    Sdl::Functions().SDL_SetRenderTarget(Sdl(), target_);
    SdlRenderer::BeginFrame(clear);
}

void WindowRenderer::Present() {
    SDL_Renderer* r = Sdl();
    Sdl::Functions().SDL_SetRenderTarget(r, nullptr);
    Sdl::Functions().SDL_RenderSetClipRect(r, nullptr);
    Sdl::Functions().SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    Sdl::Functions().SDL_RenderClear(r);
    // The logical size letterboxes the copy and maps mouse events to screen pixels.
    Sdl::Functions().SDL_RenderCopy(r, target_, nullptr, nullptr);
    Sdl::Functions().SDL_RenderPresent(r);
}

}  // namespace Engine::UI
