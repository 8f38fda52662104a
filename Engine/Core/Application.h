#pragma once
// Application services: platform name, reachability, frame rate target, quit, pause and low memory.
#include <functional>
#include <string>

namespace Engine {

enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

class Application {
public:
    static std::string Platform();  // "Linux"
    static bool IsHeadless();
    static void SetHeadless(bool headless);

    static NetworkReachability InternetReachability();
    // Forced by the script's "offline" / "online".
    static void SetInternetReachable(bool reachable);

    // Frames per second the real-time loop sleeps to; 0 or less means the default (60).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Ends the loop at the end of this frame, as a normal application quit.
    static void Quit();
    static bool IsQuitRequested();

    static bool IsPaused();

    // Where the browser service appends URLs instead of opening them; empty: open them.
    static const std::string& BrowserLogPath();
    static void SetBrowserLogPath(const std::string& path);

    // Listeners (not components: those get OnApplicationPause/OnApplicationQuit/OnLowMemory from the
    // scene graph). Return an id for RemoveListener.
    static int AddLowMemoryListener(std::function<void()> fn);
    static int AddPauseListener(std::function<void(bool paused)> fn);
    static int AddQuitListener(std::function<void()> fn);
    static void RemoveListener(int id);

    // Raised by the main loop.
    static void RaisePause(bool paused);
    static void RaiseLowMemory();
    static void RaiseQuit();

    // Back to defaults (tests).
    static void Reset();
};

}  // namespace Engine
