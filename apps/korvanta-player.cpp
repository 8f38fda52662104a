// The stand-alone story player: starts at the host scene "Render".
#include "Engine/Runtime/MainLoop.h"

int main(int argc, char** argv) {
    Engine::ProgramInfo info;
    info.name = "korvanta-player";
    info.startScene = "Render";
    info.defaultContentDir = KORV_DEFAULT_CONTENT_DIR;
    return Engine::RunProgram(argc, argv, info);
}
