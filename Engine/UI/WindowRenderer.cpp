#include "Engine/UI/WindowRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "Engine/Core/Console.h"
#include "Engine/Core/Redraw.h"

namespace Engine::UI {

std::unique_ptr<WindowRenderer> WindowRenderer::Create(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Console::Warning(std::string("No video: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<WindowRenderer> self(new WindowRenderer());
    self->width_ = std::max(width, 1);
    self->height_ = std::max(height, 1);
    self->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, self->width_,
                                     self->height_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!self->window_) {
        Console::Warning(std::string("No window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r) r = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Console::Warning(std::string("No renderer: ") + SDL_GetError());
        return nullptr;
    }
    self->Attach(r);
    if (!self->MakeTarget()) return nullptr;
    return self;
}

WindowRenderer::~WindowRenderer() {
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    Detach();
    if (window_) SDL_DestroyWindow(window_);
}

bool WindowRenderer::MakeTarget() {
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(Sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!target_) {
        Console::Warning(std::string("No render target: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
    // The frame is opaque: copied to the window as it is.
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_RenderSetLogicalSize(Sdl(), width_, height_);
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
    if (!fullScreen_) SDL_SetWindowSize(window_, width_, height_);
    MakeTarget();
}

bool WindowRenderer::SetFullScreenWindow(bool fullScreen) {
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Console::Warning(std::string("Full-screen switch failed: ") + SDL_GetError());
        return false;
    }
    fullScreen_ = fullScreen;
    if (!fullScreen_) SDL_SetWindowSize(window_, width_, height_);
    return true;
}

void WindowRenderer::BeginFrame(const Color& clear) {
    SDL_SetRenderTarget(Sdl(), target_);
    SdlRenderer::BeginFrame(clear);
}

void WindowRenderer::Present() {
    SDL_Renderer* r = Sdl();
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    // The logical size letterboxes the copy and maps mouse events to screen pixels.
    SDL_RenderCopy(r, target_, nullptr, nullptr);
    SDL_RenderPresent(r);
}

}  // namespace Engine::UI
