#pragma once
// Per-frame phases that engine modules plug into, and the hooks the --script runner calls.
// Frame order: platform events -> input state -> input phase (event system) -> component Update ->
// due timers and posted continuations -> tween phase -> late update (components, then the LateUpdate
// phase) -> deferred destruction -> GUI pass -> render phase.
#include <functional>
#include <optional>
#include <string>

#include "Engine/Core/Vector.h"

namespace Engine {

enum class FramePhase {
    PlatformEvents,  // after the platform's events were read into the input queue
    Input,           // after the input state of this frame is set: the UI event system
    Tween,           // tween update; read Time::DeltaTime() for the scaled delta
    LateUpdate,      // after components' LateUpdate
    Render,          // draw and present the frame
    Shutdown,        // once, when the loop ends (after quit callbacks and scene unloading)
};

class FrameHooks {
public:
    using Hook = std::function<void()>;
    // Hooks of one phase run by ascending order, then by registration. Returns an id for Remove.
    static int Add(FramePhase phase, Hook hook, int order = 0);
    static void Remove(int id);
    static void Run(FramePhase phase);
    static void Clear();

    // Raw platform events (an SDL_Event*, passed as void* so modules need not include SDL here).
    using PlatformEventHandler = std::function<void(const void* sdlEvent)>;
    static int AddPlatformEventHandler(PlatformEventHandler handler);
    static void RemovePlatformEventHandler(int id);
    static void DispatchPlatformEvent(const void* sdlEvent);

    // Script hooks, filled in by the UI module. Dump and screenshot return false on failure.
    using FileHook = std::function<bool(const std::string& file)>;
    // Centre of the first visible object with this name, in screen pixels with a top-left origin.
    using TargetFinder = std::function<std::optional<Vector2>(const std::string& name)>;
    static void SetDumpHook(FileHook hook);
    static void SetScreenshotHook(FileHook hook);
    static void SetFindTargetHook(TargetFinder hook);
    static const FileHook& DumpHook();
    static const FileHook& ScreenshotHook();
    static const TargetFinder& FindTargetHook();
};

}  // namespace Engine
