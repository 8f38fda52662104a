#pragma once
// The shared main() of the two programs: engine systems, host components, then the frame loop.
namespace Render {

int RunPlayerProgram(int argc, char** argv, const char* name, const char* startScene, const char* defaultContentDir);

}  // namespace Render
