/*
 * Keeps the screen's size, mode and two optional callbacks in one static state that the accessors
 * read and Reset replaces whole.
 */
#include "Engine/Core/Screen.h"

#include "Engine/Core/ResetRegistry.h"

namespace Engine {
namespace {

struct ScreenState {
    int width = 1920;
    int height = 1080;
    FullScreenMode mode = FullScreenMode::Windowed;
    Screen::ResolutionHandler handler;
    std::function<Vector2(Vector2)> mapper;
};

ScreenState& S() {
    static ScreenState s;
    return s;
}

const ResetEntry kReset{"Screen", ResetRank::kServices + 3, &Screen::Reset};

}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
FullScreenMode Screen::Mode() { return S().mode; }

void Screen::SetSize(int width, int height) {
    // Zero and negative sizes become 1, so a report of 0 x 720 is stored as 1 x 720.
    S().width = width > 0 ? width : 1;
    S().height = height > 0 ? height : 1;
}

void Screen::SetResolution(int width, int height, FullScreenMode mode) {
    auto& s = S();
    s.mode = mode;
    // With a handler, only the mode is recorded here; the size changes once SetSize is called. The
    // handler receives the raw, unclamped values.
    if (s.handler) s.handler(width, height, mode);
    else SetSize(width, height);
}

void Screen::SetResolutionHandler(ResolutionHandler handler) { S().handler = std::move(handler); }

Vector2 Screen::WindowToScreen(Vector2 windowPoint) { return S().mapper ? S().mapper(windowPoint) : windowPoint; }

void Screen::SetWindowToScreenMapper(std::function<Vector2(Vector2)> mapper) { S().mapper = std::move(mapper); }

void Screen::Reset() { S() = ScreenState{}; }

}  // namespace Engine
