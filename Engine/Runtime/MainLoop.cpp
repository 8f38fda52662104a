/*
 * Runs a program from its command line to its exit code, with the frame loop in between.
 * RunProgram parses the arguments, sets up folders, log, screen and clock, then builds a MainLoop,
 * loads the start scene and calls Run, which repeats Frame until it returns false. Signals reach
 * the loop through two atomic flags that the handler sets and Frame reads. Setup order matters:
 * the data folder must exist before it is locked, and the flags are cleared before the handlers go
 * in.
 */
#include "Engine/Runtime/MainLoop.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "Engine/Core/Application.h"
#include "Engine/Core/Console.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/IO/DataFolderLock.h"
#include "Engine/IO/Files.h"
#include "Engine/Runtime/AppEvents.h"
#include "Engine/Runtime/SdlEvents.h"
#include "Engine/Runtime/WindowShape.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/UI/WebView.h"
#include "Engine/UI/WindowRenderer.h"

namespace Engine {
namespace {

// Set by the handler and taken by Frame, so Application::Quit is called from the loop and not
// inside a signal handler.
std::atomic<bool> gSignalQuit{false};
// A quit has been asked for (by a signal, or seen by the loop): a further signal does not wait for it.
std::atomic<bool> gQuitPending{false};

// SIGINT and SIGTERM ask for a quit at the next frame; a second one while that quit is pending ends
// the process at once by the signal's default action (a hang inside a frame never sees the first).
extern "C" void OnSignal(int sig) {
    // The exchange marks the quit as pending and tells whether it already was. The first signal
    // during normal running gets false and goes on to set gSignalQuit; one that comes after Frame
    // has ended the loop gets true and ends the process.
    if (gQuitPending.exchange(true)) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    gSignalQuit = true;
}

// The window's size when the command line gives none.
WindowSize DefaultWindowSize(const ProgramInfo& info) {
    const WindowSize fallback{1280, 720};
    if (!info.windowFromLayout) return fallback;
    auto reference = WindowShape::LayoutReferenceOfFile(SceneManager::ScenePath(info.startScene));
    if (!reference) return fallback;
    auto display = UI::WindowRenderer::UsableDisplayBounds();
    if (!display) return fallback;
    return WindowShape::Fit(*reference, display->w, display->h);
}

}  // namespace

// The constructing thread is registered as the main thread, so build the loop on the thread that
// will run it.
MainLoop::MainLoop(Settings settings) : settings_(std::move(settings)) { MainQueue::SetMainThread(); }

bool MainLoop::Frame() {
    using Clock = std::chrono::steady_clock;
    // Taken before any work, so the sleep at the end covers only what is left of the frame: at 60
    // frames a second, 5 ms of work leaves about 11.7 ms.
    auto frameStart = Clock::now();

    Time::BeginFrame();
    SceneManager::SetInFrame(true);

    if (settings_.platformEvents) SdlEvents::Pump();
    if (gSignalQuit.exchange(false)) Application::Quit();
    if (settings_.script) settings_.script->RunDue(Time::UnscaledTimeSinceStart() * 1000.0);
    FrameHooks::Run(FramePhase::PlatformEvents);

    Input::BeginFrame();
    FrameHooks::Run(FramePhase::Input);

    SceneManager::RunUpdate();
    MainQueue::RunDue();
    FrameHooks::Run(FramePhase::Tween);
    SceneManager::RunLateUpdate();
    FrameHooks::Run(FramePhase::LateUpdate);
    SceneManager::EndOfFrame();
    SceneManager::RunGui(Input::FrameEvents());
    FrameHooks::Run(FramePhase::Render);

    SceneManager::SetInFrame(false);

    // Checked after the frame's work, so a limit of 0 still runs one whole frame. The 1e-9 absorbs
    // rounding in the summed time.
    bool timeUp = settings_.seconds >= 0 && Time::UnscaledTimeSinceStart() + 1e-9 >= settings_.seconds;
    if (Application::IsQuitRequested() || timeUp) {
        gQuitPending = true;
        return false;
    }

    // With a fixed step the clock doesn't depend on real time, so frames follow each other without
    // a wait.
    if (!Time::IsFixedStep()) {
        auto budget = std::chrono::duration<double>(1.0 / Application::TargetFrameRate());
        std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(budget));
    }
    return true;
}

void MainLoop::Run() {
    while (Frame()) {
    }
    Shutdown();
}

void MainLoop::Shutdown() {
    // RunProgram calls this again after Run has done so. The flag is set before the callbacks, so
    // a call from inside one returns at once.
    if (shutDown_) return;
    shutDown_ = true;
    AppEvents::Quit();
    SceneManager::UnloadAll();
    FrameHooks::Run(FramePhase::Shutdown);
    // Comes after the quit callbacks, the unloading and the shutdown hooks, so what they post is
    // dropped too.
    MainQueue::Clear();
    if (settings_.platformEvents) SdlEvents::Stop();
}

int RunProgram(int argc, const char* const* argv, const ProgramInfo& info) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; i++) args.emplace_back(argv[i]);
    auto parsed = CommandLine::Parse(args);
    if (!parsed) {
        std::fprintf(stderr, "%s: %s\n%s", info.name.c_str(), parsed.Error().c_str(), CommandLine::Usage(info.name).c_str());
        return 2;
    }
    const CommandLineOptions& o = *parsed;
    if (o.help) {
        std::fputs(CommandLine::Usage(info.name).c_str(), stdout);
        return 0;
    }

    // The engine's services only: a program's own statics are its to keep (see ResetRegistry.h).
    ResetAll(ResetScope::Engine);
    if (!o.log.empty() && !Console::SetLogFile(o.log)) {
        std::fprintf(stderr, "%s: can't open the log file %s\n", info.name.c_str(), o.log.c_str());
        return 2;
    }
    // Acts on every return below. It is declared before folderLock and so destroyed after it.
    struct LogGuard {
        bool active;
        ~LogGuard() {
            if (active) Console::SetLogFile("");
        }
    } logGuard{!o.log.empty()};

    std::optional<ScriptRunner> script;
    if (!o.script.empty()) {
        auto loaded = ScriptRunner::Load(o.script);
        if (!loaded) {
            Console::Error(info.name + ": script " + loaded.Error());
            return 2;
        }
        script = std::move(*loaded);
    }

    Files::SetContentPath(!o.contentDir.empty() ? o.contentDir : info.defaultContentDir);
    if (!o.dataDir.empty()) Files::SetDataPath(o.dataDir);
    if (!Files::CreateDirectory(Files::DataPath())) {
        Console::Error(info.name + ": can't create the data folder " + Files::DataPath());
        return 1;
    }
    auto folderLock = DataFolderLock::Acquire(Files::DataPath());  // one program per data folder
    if (!folderLock) {
        Console::Error(info.name + ": " + folderLock.Error());
        return 1;
    }

    Application::SetHeadless(o.headless);
    Application::SetBrowserLogPath(o.browserLog);
    UI::WebView::SetLogPath(o.webviewLog);
    if (o.screenWidth > 0) Screen::SetSize(o.screenWidth, o.screenHeight);
    else if (o.headless) Screen::SetSize(1920, 1080);
    else {
        const WindowSize size = DefaultWindowSize(info);
        Screen::SetSize(size.width, size.height);
    }
    Time::SetFixedStep(o.fixedStepMs);

    MainLoop::Settings settings;
    settings.seconds = o.seconds;
    settings.script = std::move(script);
    // Headless runs never start SDL. When Start fails the loop still runs, with script and signals
    // but no platform events.
    settings.platformEvents = !o.headless && SdlEvents::Start();

    // Frame leaves gQuitPending true when it ends the loop; without this reset, the first signal
    // of another run in the same process would kill it at once.
    gSignalQuit = false;
    gQuitPending = false;
    auto oldInt = std::signal(SIGINT, OnSignal);
    auto oldTerm = std::signal(SIGTERM, OnSignal);

    if (info.install) info.install();

    int code = 0;
    {
        MainLoop loop(std::move(settings));
        if (!SceneManager::LoadScene(info.startScene)) {
            Console::Error(info.name + ": the start scene '" + info.startScene + "' couldn't be loaded");
            code = 1;
        } else {
            loop.Run();
        }
        // Does nothing after a normal Run; after a failed scene load it is what stops the platform
        // events.
        loop.Shutdown();
    }

    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    ResetAll(ResetScope::Engine);
    return code;
}

}  // namespace Engine
