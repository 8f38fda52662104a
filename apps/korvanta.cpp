// The Korvanta app: starts at the store front's host scene "Mobile".
#include "Engine/Runtime/MainLoop.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/UISystem.h"
#include "Host/HostComponents.h"

int main(int argc, char** argv) {
    Engine::ProgramInfo info;
    info.name = "korvanta";
    info.startScene = "Mobile";
    info.defaultContentDir = KORV_DEFAULT_CONTENT_DIR;
    info.install = [] {
        Engine::UI::UISystem::Install();
        Engine::TweenManager::ResetDefault();
        Render::RegisterHostComponents();
    };
    return Engine::RunProgram(argc, argv, info);
}
