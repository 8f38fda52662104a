/*
 * Makes libcurl usable once per process: opens it, fills the function table, runs curl_global_init
 * and remembers the outcome. Load must have succeeded before Functions is used, since Functions
 * hands out the table without checking.
 */
#include "Engine/Net/CurlLibrary.h"

#include "Engine/Core/Console.h"
#include "Engine/IO/SharedLibrary.h"

namespace Engine::Curl {
namespace {

SharedLibrary::Once<Api>& P() {
    static SharedLibrary::Once<Api> p;
    return p;
}

}  // namespace

// The soname has been libcurl.so.4 since the 7.16 interface.
std::vector<std::string> LibraryNames() { return {"libcurl.so.4"}; }

bool LoadInto(Api& api, const std::vector<std::string>& libraries, std::string* error) {
    std::vector<void*> handles;
    if (!SharedLibrary::Open(libraries, handles, error)) return false;
    return KORV_RESOLVE_TABLE(KORV_CURL_FUNCTIONS, api, handles, error, "libcurl");
}

const Api* Load(std::string* error) {
    return P().Get(
        [](Api& api, std::string& reason) {
            // curl_global_init is itself a pointer from the table, so LoadInto must come first.
            // When only the init fails, reason is still empty, which is how the next line tells
            // the two failures apart.
            bool loaded = LoadInto(api, LibraryNames(), &reason) && api.curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
            if (!loaded && reason.empty()) reason = "curl_global_init failed";
            if (!loaded) Console::Error("libcurl is not available (" + reason + "): network requests fail");
            return loaded;
        },
        "libcurl", error);
}

const Api& Functions() { return P().Table(); }

}  // namespace Engine::Curl
