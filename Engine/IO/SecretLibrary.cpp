#include "Engine/IO/SecretLibrary.h"

#include <mutex>

#include "Engine/Core/Console.h"
#include "Engine/IO/SharedLibrary.h"

namespace Engine::Secret {

std::vector<std::string> LibraryNames() { return {"libglib-2.0.so.0", "libsecret-1.so.0"}; }

bool LoadInto(Api& api, const std::vector<std::string>& libraries, std::string* error) {
    std::vector<void*> handles;
    if (!SharedLibrary::Open(libraries, handles, error)) return false;
    return KORV_RESOLVE_TABLE(KORV_SECRET_FUNCTIONS, api, handles, error, "libsecret");
}

const Api* Load() {
    static std::once_flag once;
    static Api api;
    static bool loaded = false;
    std::call_once(once, [] {
        std::string error;
        loaded = LoadInto(api, LibraryNames(), &error);
        if (!loaded)
            Console::Warning("Keyring: libsecret is not available (" + error + "): the credential key stays in its file");
    });
    return loaded ? &api : nullptr;
}

}  // namespace Engine::Secret
