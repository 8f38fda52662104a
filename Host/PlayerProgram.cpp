/*
 * Fills in a ProgramInfo and hands it to the engine's RunProgram, whose result it returns. The
 * install step sets up the UI system and the tweens, then the host components, then the program's
 * own additions.
 */
#include "Host/PlayerProgram.h"

#include "Engine/Runtime/MainLoop.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/UISystem.h"
#include "Host/HostComponents.h"

namespace Render {

int RunPlayerProgram(int argc, char** argv, const char* name, const char* startScene, const char* defaultContentDir,
                     std::function<void()> installMore, bool windowFromLayout) {
    Engine::ProgramInfo info;
    info.name = name;
    info.startScene = startScene;
    info.defaultContentDir = defaultContentDir;
    info.windowFromLayout = windowFromLayout;
    info.install = [installMore] {
        Engine::UI::UISystem::Install();
        Engine::TweenManager::ResetDefault();
        RegisterHostComponents();
        // The default is an empty std::function, and calling one throws.
        if (installMore) installMore();
    };
    return Engine::RunProgram(argc, argv, info);
}

}  // namespace Render
