/*
 * Passes each application event to the listeners on Application first, then to the scenes through
 * SceneManager, before the call returns.
 */
#include "Engine/Runtime/AppEvents.h"

#include "Engine/Core/Application.h"
#include "Engine/Scene/SceneManager.h"

namespace Engine::AppEvents {

void Pause(bool paused) {
    Application::RaisePause(paused);
    SceneManager::BroadcastPause(paused);
}

void LowMemory() {
    Application::RaiseLowMemory();
    SceneManager::BroadcastLowMemory();
}

void Quit() {
    Application::RaiseQuit();
    SceneManager::BroadcastQuit();
}

}  // namespace Engine::AppEvents
