/*
 * Owns an SDL window and the renderer made for it, and converts pointer positions from window
 * units to screen pixels. Create starts video, makes the window, attaches a renderer and then
 * registers the mapper with Screen; the destructor undoes this in reverse. The requested size is
 * kept apart from the window's real size, so it survives full screen.
 */
#include "Engine/UI/WindowRenderer.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Engine/Core/Console.h"
#include "Engine/Core/Redraw.h"
#include "Engine/Core/Screen.h"
#include "Engine/IO/SdlLibrary.h"

namespace Engine::UI {

namespace {
bool StartVideo() {
    if (!Sdl::Load()) return false;
    if (Sdl::Functions().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Console::Warning(std::string("No video: ") + Sdl::Functions().SDL_GetError());
        return false;
    }
    return true;
}
}  // namespace

std::optional<PixelRect> WindowRenderer::UsableDisplayBounds() {
    if (!StartVideo()) return std::nullopt;
    SDL_Rect r{};
    // Display 0 is asked, and an empty rectangle counts as no answer.
    if (Sdl::Functions().SDL_GetDisplayUsableBounds(0, &r) != 0 || r.w <= 0 || r.h <= 0) return std::nullopt;
    return PixelRect{r.x, r.y, r.w, r.h};
}

std::unique_ptr<WindowRenderer> WindowRenderer::Create(const std::string& title, int width, int height) {
    if (!StartVideo()) return nullptr;
#if defined(__GLIBC__)
    // Pictures pass through large blocks that are freed once uploaded: from this size up they are
    // mapped on their own and go back to the system when freed (a fixed size, not one that grows
    // with the largest block freed, which would leave them in the heap).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    std::unique_ptr<WindowRenderer> self(new WindowRenderer());
    self->width_ = std::max(width, 1);
    self->height_ = std::max(height, 1);
    self->window_ = Sdl::Functions().SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, self->width_,
                                     self->height_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!self->window_) {
        Console::Warning(std::string("No window: ") + Sdl::Functions().SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = Sdl::Functions().SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_ACCELERATED);
    // Without an accelerated driver the window still works with SDL's software renderer.
    if (!r) r = Sdl::Functions().SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Console::Warning(std::string("No renderer: ") + Sdl::Functions().SDL_GetError());
        return nullptr;
    }
    self->Attach(r);
    WindowRenderer* raw = self.get();
    // The mapper holds a bare pointer to this object, so it must not outlive it; the destructor
    // clears it.
    Screen::SetWindowToScreenMapper([raw](Vector2 p) { return raw->WindowToScreen(p); });
    Redraw::Request();
    return self;
}

WindowRenderer::~WindowRenderer() {
    Screen::SetWindowToScreenMapper({});
    // The renderer draws into the window, so it is let go before the window is destroyed.
    Detach();
    if (window_) Sdl::Functions().SDL_DestroyWindow(window_);
}

Vector2 WindowRenderer::WindowToScreen(Vector2 p) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    Sdl::Functions().SDL_GetWindowSize(window_, &ww, &wh);
    // Without a renderer or a usable size the point comes back unchanged, which also keeps the
    // divisions below from dividing by zero.
    if (!Sdl() || Sdl::Functions().SDL_GetRendererOutputSize(Sdl(), &dw, &dh) != 0 || ww <= 0 || wh <= 0) return p;
    // Window units to drawable pixels (more than one on a high-density display), then out of the box.
    const OutputViewport v = Viewport();
    // For a window 800 units wide with a 1600 pixel drawable, x = 100 becomes pixel 200; with the
    // box starting at 40 and a scale of 2, that is screen x = 80.
    const float px = p.x * static_cast<float>(dw) / static_cast<float>(ww);
    const float py = p.y * static_cast<float>(dh) / static_cast<float>(wh);
    return {(px - static_cast<float>(v.x)) / v.scale, (py - static_cast<float>(v.y)) / v.scale};
}

void WindowRenderer::SetSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    // In full screen the new size is only remembered; SetFullScreenWindow applies it on the way
    // back to a window.
    if (!fullScreen_) Sdl::Functions().SDL_SetWindowSize(window_, width_, height_);
    Redraw::Request();
}

bool WindowRenderer::SetFullScreenWindow(bool fullScreen) {
    if (Sdl::Functions().SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Console::Warning(std::string("Full-screen switch failed: ") + Sdl::Functions().SDL_GetError());
        return false;
    }
    // Set only after SDL has agreed, so a failed switch leaves the old state in place.
    fullScreen_ = fullScreen;
    if (!fullScreen_) Sdl::Functions().SDL_SetWindowSize(window_, width_, height_);
    Redraw::Request();
    return true;
}

void WindowRenderer::Present() { Sdl::Functions().SDL_RenderPresent(Sdl()); }

}  // namespace Engine::UI
