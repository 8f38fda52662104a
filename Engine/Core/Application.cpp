/*
 * Keeps the application's settings, its quit and pause flags and three sets of listeners in one
 * process-wide state. Setters only store values for others to query, while the Raise functions
 * call the listeners directly on the calling thread. Nothing here locks, so calls must not overlap
 * between threads.
 */
#include "Engine/Core/Application.h"

#include <map>

#include "Engine/Core/ResetRegistry.h"

namespace Engine {
namespace {

struct AppState {
    bool headless = false;
    bool reachable = true;
    int targetFrameRate = -1;
    bool quit = false;
    bool paused = false;
    std::string browserLog;
    // One counter serves all three maps, so an id belongs to a single listener and RemoveListener
    // can try each map without knowing its kind.
    int nextId = 1;
    std::map<int, std::function<void()>> lowMemory;
    std::map<int, std::function<void(bool)>> pause;
    std::map<int, std::function<void()>> quitListeners;
};

AppState& A() {
    // Created on first use, so other static initialisers can call in whatever their order.
    static AppState s;
    return s;
}

const ResetEntry kReset{"Application", ResetRank::kServices + 2, &Application::Reset};

}  // namespace

std::string Application::Platform() { return "Linux"; }
bool Application::IsHeadless() { return A().headless; }
void Application::SetHeadless(bool headless) { A().headless = headless; }

NetworkReachability Application::InternetReachability() {
    return A().reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}
void Application::SetInternetReachable(bool reachable) { A().reachable = reachable; }

int Application::TargetFrameRate() { return A().targetFrameRate > 0 ? A().targetFrameRate : 60; }
void Application::SetTargetFrameRate(int fps) { A().targetFrameRate = fps; }

// Only sets the flag; the quit listeners run when RaiseQuit is called.
void Application::Quit() { A().quit = true; }
bool Application::IsQuitRequested() { return A().quit; }
bool Application::IsPaused() { return A().paused; }

const std::string& Application::BrowserLogPath() { return A().browserLog; }
void Application::SetBrowserLogPath(const std::string& path) { A().browserLog = path; }

int Application::AddLowMemoryListener(std::function<void()> fn) {
    int id = A().nextId++;
    A().lowMemory.emplace(id, std::move(fn));
    return id;
}
int Application::AddPauseListener(std::function<void(bool)> fn) {
    int id = A().nextId++;
    A().pause.emplace(id, std::move(fn));
    return id;
}
int Application::AddQuitListener(std::function<void()> fn) {
    int id = A().nextId++;
    A().quitListeners.emplace(id, std::move(fn));
    return id;
}
void Application::RemoveListener(int id) {
    A().lowMemory.erase(id);
    A().pause.erase(id);
    A().quitListeners.erase(id);
}

void Application::RaisePause(bool paused) {
    A().paused = paused;
    // Iterates over a copy, so a listener may add or remove others while running. One removed
    // during the round is still called in it, and one added waits for the next. Calls go in order
    // of registration, with IsPaused already updated.
    auto listeners = A().pause;
    for (auto& [id, fn] : listeners) fn(paused);
}
void Application::RaiseLowMemory() {
    auto listeners = A().lowMemory;
    for (auto& [id, fn] : listeners) fn();
}
void Application::RaiseQuit() {
    auto listeners = A().quitListeners;
    for (auto& [id, fn] : listeners) fn();
}

// Drops the listeners and restarts ids at 1, so an id from before must not be used afterwards: it
// could remove a newer listener.
void Application::Reset() { A() = AppState{}; }

}  // namespace Engine
