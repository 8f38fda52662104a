#pragma once
// Application-wide notifications raised to listeners and to every component.
namespace Engine::AppEvents {

void Pause(bool paused);  // OnApplicationPause(paused)
void LowMemory();         // OnLowMemory
void Quit();              // OnApplicationQuit

}  // namespace Engine::AppEvents
