#pragma once
// Platform events from SDL: read each frame into the input queue and application state.
namespace Engine::SdlEvents {

// Starts SDL's event subsystem; false (with an error line) when it can't.
bool Start();
// Reads every waiting event; nothing when not started.
void Pump();
void Stop();

}  // namespace Engine::SdlEvents
