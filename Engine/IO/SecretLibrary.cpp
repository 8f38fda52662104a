/*
 * Opens glib and libsecret and fills one function table from the two handles. Load does this on
 * its first call and keeps the outcome, a failure included, so later calls do not try again.
 */
#include "Engine/IO/SecretLibrary.h"

#include "Engine/Core/Console.h"
#include "Engine/IO/SharedLibrary.h"

namespace Engine::Secret {

// g_error_free belongs to glib and the secret_ functions to libsecret, so both handles are needed.
std::vector<std::string> LibraryNames() { return {"libglib-2.0.so.0", "libsecret-1.so.0"}; }

bool LoadInto(Api& api, const std::vector<std::string>& libraries, std::string* error) {
    std::vector<void*> handles;
    if (!SharedLibrary::Open(libraries, handles, error)) return false;
    return KORV_RESOLVE_TABLE(KORV_SECRET_FUNCTIONS, api, handles, error, "libsecret");
}

const Api* Load() {
    static SharedLibrary::Once<Api> p;
    return p.Get(
        [](Api& api, std::string& reason) {
            if (LoadInto(api, LibraryNames(), &reason)) return true;
            Console::Warning("Keyring: libsecret is not available (" + reason + "): the credential key stays in its file");
            return false;
        },
        "libsecret", nullptr);
}

}  // namespace Engine::Secret
