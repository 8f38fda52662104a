// Scene files read into held object trees, with the engine and host components registered.
// seeds: content/scenes/*.json content/Resources/Prefabs/*.json
// dict: json.dict
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneFile.h"
#include "Engine/UI/UISystem.h"
#include "Host/HostComponents.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    static const bool registered = (Engine::UI::UISystem::RegisterComponents(), Render::RegisterHostComponents(), true);
    (void)registered;
    (void)Engine::SceneFile::Parse("Fuzz", Fuzz::Text(data, size));
    return 0;
}
