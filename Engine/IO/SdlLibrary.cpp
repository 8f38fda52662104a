/*
 * Fills the SDL2 function table once for the process, in one object that Load and Functions share.
 * Load must succeed before Functions is used: Functions loads and checks nothing, so until then
 * its pointers are null.
 */
#include "Engine/IO/SdlLibrary.h"

#include "Engine/Core/Console.h"
#include "Engine/IO/SharedLibrary.h"

namespace Engine::Sdl {
namespace {

SharedLibrary::Once<Api>& P() {
    // Built on first use, so it is ready even when another static's constructor calls Load.
    static SharedLibrary::Once<Api> p;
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
    return P().Get(
        [](Api& api, std::string& reason) {
            if (LoadInto(api, LibraryNames(), &reason)) return true;
            Console::Error("SDL2 is not available (" + reason + "): no window, events or sound");
            return false;
        },
        "SDL2", error);
}

const Api& Functions() { return P().Table(); }

}  // namespace Engine::Sdl
