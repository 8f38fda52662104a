// The stand-alone story player: starts at the host scene "Render".
#include "Engine/Runtime/MainLoop.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/UISystem.h"
#include "Host/HostComponents.h"

int main(int argc, char** argv) {
    Engine::ProgramInfo info;
    info.name = "korvanta-player";
    info.startScene = "Render";
    info.defaultContentDir = KORV_DEFAULT_CONTENT_DIR;
    info.install = [] {
        Engine::UI::UISystem::Install();
        Engine::TweenManager::ResetDefault();
        Render::RegisterHostComponents();
    };
    return Engine::RunProgram(argc, argv, info);
}
