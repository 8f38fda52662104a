#pragma once
// Asks for the next frame to be drawn and presented even when what is drawn looks the same as in the
// last presented frame (the window lost its picture: exposed, resized, restored, a device reset).
// Changes to anything drawn through the UI are found without it; call it for a change the frame
// can't see, such as pixels shown from outside the draw list. Main thread only.
namespace Engine::Redraw {

void Request();
// True once after a request, and clears it.
bool Take();

}  // namespace Engine::Redraw
