#include "Engine/Net/CurlLibrary.h"

#include <mutex>

#include "Engine/Core/Console.h"
#include "Engine/IO/SharedLibrary.h"

namespace Engine::Curl {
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

// The soname has been libcurl.so.4 since the 7.16 interface.
std::vector<std::string> LibraryNames() { return {"libcurl.so.4"}; }

bool LoadInto(Api& api, const std::vector<std::string>& libraries, std::string* error) {
    std::vector<void*> handles;
    if (!SharedLibrary::Open(libraries, handles, error)) return false;
    return KORV_RESOLVE_TABLE(KORV_CURL_FUNCTIONS, api, handles, error, "libcurl");
}

const Api* Load(std::string* error) {
    Process& p = P();
    std::call_once(p.once, [&p] {
        p.loaded = LoadInto(p.api, LibraryNames(), &p.error) && p.api.curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (!p.loaded && p.error.empty()) p.error = "curl_global_init failed";
        if (!p.loaded) Console::Error("libcurl is not available (" + p.error + "): network requests fail");
    });
    if (!p.loaded && error) *error = "libcurl is not available (" + p.error + ")";
    return p.loaded ? &p.api : nullptr;
}

const Api& Functions() { return P().api; }

}  // namespace Engine::Curl
