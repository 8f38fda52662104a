#pragma once
// The frame loop and the programs' entry point.
//
// One frame: clock -> platform events and due script commands -> input state -> input phase (event
// system) -> Start/Update of components -> due timers and posted continuations -> tween phase ->
// LateUpdate -> deferred destruction (and scene activations) -> GUI pass -> render phase (a window
// frame is drawn and presented only when its picture changed, see UISystem). The loop
// ends at the end of a frame in which a quit was asked for or the --seconds limit was reached; then the
// quit callbacks run and every scene is unloaded.
#include <functional>
#include <optional>
#include <string>

#include "Engine/Runtime/CommandLine.h"
#include "Engine/Runtime/ScriptRunner.h"

namespace Engine {

class MainLoop {
public:
    struct Settings {
        double seconds = -1;  // negative: no limit
        std::optional<ScriptRunner> script;
        bool platformEvents = false;  // read SDL events each frame
    };

    explicit MainLoop(Settings settings);
    // One frame. False once the loop should end.
    bool Frame();
    // Frames until the end, then the quit callbacks and the unloading of every scene.
    void Run();
    // The quit callbacks and unloading, once.
    void Shutdown();

private:
    Settings settings_;
    bool shutDown_ = false;
};

struct ProgramInfo {
    std::string name;               // for messages and the usage text
    std::string startScene;         // loaded before the first frame
    std::string defaultContentDir;  // when --content-dir is not given
    // A window without --screen takes the start scene's layout shape fitted to the display
    // (WindowShape); otherwise, and when the shape or display can't be had, 1280 x 720.
    bool windowFromLayout = false;
    // Registers component types and module hooks, after the folders and screen are set. Objects made
    // here would go with the start scene's single-mode load: make them from components instead.
    std::function<void()> install;
};

// Parses the command line, sets up the engine, loads the start scene and runs the loop. The engine's
// services are reset before and after (ResetAll(ResetScope::Engine)); a program's own statics are not.
// Exit codes: 0 after a normal quit, 1 when the start fails, 2 for a bad command line or script.
int RunProgram(int argc, const char* const* argv, const ProgramInfo& info);

}  // namespace Engine
