#include "Engine/IO/SdlLibrary.h"

#include <mutex>

#include "Engine/Core/Console.h"
#include "Engine/IO/SharedLibrary.h"

namespace Engine::Sdl {
namespace {

struct Process {
    std::once_flag once;
    Api api;
    bool loaded = false;
    std::string error;
};

Process& P() {
    static Process p;
    return p;
}

}  // namespace

std::vector<std::string> LibraryNames() { return {"libSDL2-2.0.so.0"}; }

bool LoadInto(Api& api, const std::vector<std::string>& libraries, std::string* error) {
    std::vector<void*> handles;
    if (!SharedLibrary::Open(libraries, handles, error)) return false;
    return KORV_RESOLVE_TABLE(KORV_SDL_FUNCTIONS, api, handles, error, "SDL2");
}

const Api* Load(std::string* error) {
    Process& p = P();
    std::call_once(p.once, [&p] {
        p.loaded = LoadInto(p.api, LibraryNames(), &p.error);
        if (!p.loaded) Console::Error("SDL2 is not available (" + p.error + "): no window, events or sound");
    });
    if (!p.loaded && error) *error = "SDL2 is not available (" + p.error + ")";
    return p.loaded ? &p.api : nullptr;
}

const Api& Functions() { return P().api; }

}  // namespace Engine::Sdl
