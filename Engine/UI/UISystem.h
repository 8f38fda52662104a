#pragma once
// Puts the UI into the engine: makes the renderer (a window, or the headless surface), plugs the
// event system and drawing into the frame phases, fills the script hooks (dump, screenshot, find
// target), serves resolution changes, and registers the UI component types for scene files.
// A renderer that draws every frame (the window) is drawn and presented only in frames whose
// recorded picture differs from the one presented last, or after Redraw::Request.
#include <string>

#include "Engine/UI/Renderer.h"

namespace Engine::UI {

struct UIOptions {
    // Defaults: Application::IsHeadless() and the Screen size.
    bool headless = true;
    int width = 1920, height = 1080;
    std::string title = "Korvanta";
};

class UISystem {
public:
    // Reads Application::IsHeadless() and Screen's size.
    static UIOptions DefaultOptions();
    // A window that cannot be made falls back to the headless surface. Installing again starts over.
    static void Install(const UIOptions& options = DefaultOptions());
    static void Shutdown();
    static bool IsInstalled();
    // None before Install.
    static Renderer* GetRenderer();
    // Uses the given renderer (tests); the system does not own it.
    static void SetRenderer(Renderer* renderer);

    // The UI types by name for scene files ("Canvas", "Image", "Label", ...). Idempotent.
    static void RegisterComponents();
};

}  // namespace Engine::UI
