#include "Engine/UI/HeadlessRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "Engine/Core/Console.h"

namespace Engine::UI {

HeadlessRenderer::HeadlessRenderer(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    Create();
}

HeadlessRenderer::~HeadlessRenderer() {
    Detach();
    if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessRenderer::Create() {
    Detach();
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        Console::Error(std::string("Headless surface failed: ") + SDL_GetError());
        return;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface_);
    if (!r) Console::Error(std::string("Software renderer failed: ") + SDL_GetError());
    Attach(r);
}

void HeadlessRenderer::SetSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    Create();
}

bool HeadlessRenderer::SetFullScreenWindow(bool fullScreen) {
    fullScreen_ = fullScreen;
    return true;
}

}  // namespace Engine::UI
