#pragma once
// SDL2, opened with dlopen when a window, platform events or a sound device are first wanted, so that
// a headless run starts without it (and the display and sound libraries it needs). The functions the
// engine calls are looked up once into a table.
#include <SDL.h>

#include <string>
#include <vector>

namespace Engine::Sdl {

#define KORV_SDL_FUNCTIONS(X) \
    X(SDL_GetDisplayUsableBounds) X(SDL_GetWindowSize) X(SDL_RenderFillRect)                                 \
    X(SDL_CloseAudioDevice) X(SDL_ComposeCustomBlendMode) X(SDL_CreateRenderer) X(SDL_CreateTexture)         \
    X(SDL_CreateWindow) X(SDL_DestroyRenderer) X(SDL_DestroyTexture) X(SDL_DestroyWindow) X(SDL_GetError)    \
    X(SDL_GetRendererOutputSize) X(SDL_InitSubSystem) X(SDL_OpenAudioDevice) X(SDL_PauseAudioDevice)         \
    X(SDL_PollEvent) X(SDL_QuitSubSystem) X(SDL_RenderClear) X(SDL_RenderCopy) X(SDL_RenderGeometry)         \
    X(SDL_RenderPresent) X(SDL_RenderReadPixels) X(SDL_RenderSetClipRect) X(SDL_RenderSetLogicalSize)        \
    X(SDL_SetRenderDrawBlendMode) X(SDL_SetRenderDrawColor) X(SDL_SetRenderTarget)                           \
    X(SDL_SetTextureBlendMode) X(SDL_SetTextureScaleMode) X(SDL_SetWindowFullscreen) X(SDL_SetWindowSize)    \
    X(SDL_UpdateTexture) X(SDL_GetClipboardText) X(SDL_SetClipboardText) X(SDL_free) X(SDL_WasInit)

struct Api {
#define KORV_SDL_FIELD(name) decltype(&::name) name = nullptr;
    KORV_SDL_FUNCTIONS(KORV_SDL_FIELD)
#undef KORV_SDL_FIELD
};

// The shared library opened, by the name of the version the engine was built against.
std::vector<std::string> LibraryNames();

// Opens the libraries and fills the table; false (with the library or function missing in `error`)
// when one can't be had.
bool LoadInto(Api& api, const std::vector<std::string>& libraries, std::string* error = nullptr);

// The process's table, loaded on the first call, once; none when SDL2 is missing (then one error line
// says so, and `error` gets the reason on every call).
const Api* Load(std::string* error = nullptr);

// The loaded table, for code that holds what a successful Load made.
const Api& Functions();

}  // namespace Engine::Sdl
