/*
 * Feeds SDL's events into the engine's input queue, quit request, pause state and redraw requests.
 * Start loads SDL, brings up its event subsystem and connects the clipboard; Pump then drains the
 * waiting events, offering each to the platform-event hooks before translating it; Stop undoes
 * Start. All three share gStarted, which makes a repeated Start or an unmatched Stop harmless and
 * Pump a no-op while SDL isn't running.
 */
#include "Engine/Runtime/SdlEvents.h"

#include <optional>
#include <string>

#include "Engine/Core/Application.h"
#include "Engine/Core/Console.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/KeyCode.h"
#include "Engine/Core/Redraw.h"
#include "Engine/Core/Screen.h"
#include "Engine/IO/SdlLibrary.h"
#include "Engine/Runtime/AppEvents.h"

namespace Engine::SdlEvents {
namespace {

bool gStarted = false;

// The range cases rely on both enums running consecutively over the range: SDLK_c is SDLK_a + 2
// and so becomes KeyCode::A + 2. Keypad 0 has its own case because SDL numbers it after keypad 9.
KeyCode Map(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
    switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_PAUSE: return KeyCode::Pause;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_QUOTE: return KeyCode::Quote;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_SEMICOLON: return KeyCode::Semicolon;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDLK_BACKSLASH: return KeyCode::Backslash;
    case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_KP_EQUALS: return KeyCode::KeypadEquals;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    default: return KeyCode::None;
    }
}

// SDL numbers the buttons left, middle, right; the engine uses 0 left, 1 right, 2 middle. Other
// buttons give -1, which Pump drops.
int Button(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// Window pixels to screen pixels with a bottom-left origin.
Vector2 Pointer(int x, int y) {
    Vector2 p = Screen::WindowToScreen({static_cast<float>(x), static_cast<float>(y)});
    // SDL counts y from the top, so it is flipped after scaling, using the height of the screen
    // and not of the window.
    return {p.x, static_cast<float>(Screen::Height()) - p.y};
}

// The desktop clipboard, once a window has brought up the video subsystem.
std::optional<std::string> GetClipboard() {
    const auto& f = Sdl::Functions();
    if (!f.SDL_WasInit(SDL_INIT_VIDEO)) return std::nullopt;
    char* text = f.SDL_GetClipboardText();
    if (!text) return std::nullopt;
    // SDL allocated the text, so it is copied first and then released with SDL's own free
    // function.
    std::string out = text;
    f.SDL_free(text);
    return out;
}

bool SetClipboard(const std::string& text) {
    const auto& f = Sdl::Functions();
    // The video test comes first, so without a window this returns false and SDL's clipboard is
    // never called. SDL reports success as 0.
    return f.SDL_WasInit(SDL_INIT_VIDEO) && f.SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace

bool Start() {
    if (gStarted) return true;
    if (!Sdl::Load()) return false;
    if (Sdl::Functions().SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        Console::Error(std::string("Platform events unavailable: ") + Sdl::Functions().SDL_GetError());
        return false;
    }
    // Set only after the subsystem is up, so a failed Start can be tried again and leaves nothing
    // for Stop to undo.
    gStarted = true;
    // Installed before any window need exist: both functions test for the video subsystem at each
    // call.
    Input::SetClipboardBackend(GetClipboard, SetClipboard);
    return true;
}

void Pump() {
    if (!gStarted) return;
    SDL_Event e;
    // Loops until the queue is empty, so a burst of events is handled within one frame.
    while (Sdl::Functions().SDL_PollEvent(&e)) {
        // The hooks get a pointer to the local event, which the next poll overwrites, so they must
        // copy what they want to keep.
        FrameHooks::DispatchPlatformEvent(&e);
        switch (e.type) {
        case SDL_QUIT: Application::Quit(); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: Input::QueueKey(Map(e.key.keysym.sym), e.type == SDL_KEYDOWN); break;
        case SDL_TEXTINPUT: Input::QueueText(e.text.text); break;
        case SDL_MOUSEMOTION: Input::QueueMouseMove(Pointer(e.motion.x, e.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (int b = Button(e.button.button); b >= 0) {
                // The button event carries its own position, queued first so that the click lands
                // there even without a preceding motion event.
                Input::QueueMouseMove(Pointer(e.button.x, e.button.y));
                Input::QueueMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_MOUSEWHEEL:
            Input::QueueScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            break;
        // The window may have lost its picture.
        case SDL_WINDOWEVENT:
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: Redraw::Request(); break;
        case SDL_APP_LOWMEMORY: AppEvents::LowMemory(); break;
        case SDL_APP_WILLENTERBACKGROUND: AppEvents::Pause(true); break;
        case SDL_APP_DIDENTERFOREGROUND: AppEvents::Pause(false); break;
        default: break;
        }
    }
}

void Stop() {
    // SDL counts subsystem starts, so exactly one quit must match the one start; a second would
    // take away another user's count.
    if (!gStarted) return;
    // The clipboard functions are disconnected before the subsystem they came with is shut down.
    Input::SetClipboardBackend({}, {});
    Sdl::Functions().SDL_QuitSubSystem(SDL_INIT_EVENTS);
    gStarted = false;
}

}  // namespace Engine::SdlEvents
