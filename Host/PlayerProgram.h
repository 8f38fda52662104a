#pragma once
// The shared main() of the two programs: engine systems, host components, then the frame loop.
#include <functional>

namespace Render {

// `installMore` registers a program's own components after the player's; `windowFromLayout` gives
// its window the start scene's layout shape (Engine::ProgramInfo).
int RunPlayerProgram(int argc, char** argv, const char* name, const char* startScene, const char* defaultContentDir,
                     std::function<void()> installMore = {}, bool windowFromLayout = false);

}  // namespace Render
