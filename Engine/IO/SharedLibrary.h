#pragma once
// Shared libraries opened with dlopen on first use, so that a program does not load them at start.
// The loaders (Engine/Net/CurlLibrary, Engine/IO/SecretLibrary, Engine/IO/SdlLibrary,
// Engine/Audio/FFmpegLibrary) look their functions up into a table
// once; the libraries opened stay open to the end of the process.
#include <mutex>
#include <string>
#include <vector>

namespace Engine::SharedLibrary {

// Opens the libraries in order (dependencies first); false with the loader's reason in `error` when
// one can't be opened.
bool Open(const std::vector<std::string>& names, std::vector<void*>& handles, std::string* error);

// The symbol from the first library that has it, or null.
void* Find(const std::vector<void*>& handles, const char* symbol);

// A process-wide function table loaded on first use. `load(table, reason)` runs once and returns
// whether the table is whole; later calls answer from that result. `what` names the library in the
// error text ("WHAT is not available (reason)").
template <class Api>
class Once {
public:
    template <class Load>
    const Api* Get(Load&& load, const char* what, std::string* error) {
        std::call_once(once_, [&] { loaded_ = load(api_, reason_); });
        if (!loaded_ && error) *error = std::string(what) + " is not available (" + reason_ + ")";
        return loaded_ ? &api_ : nullptr;
    }
    const Api& Table() const { return api_; }

private:
    std::once_flag once_;
    Api api_;
    bool loaded_ = false;
    std::string reason_;
};

}  // namespace Engine::SharedLibrary

// Fills `api` (a struct with one field per name in LIST) from `handles`; false with the first
// function missing in `error`.
#define KORV_RESOLVE_TABLE(LIST, api, handles, error, what)                                       \
    [&] {                                                                                          \
        auto found = api;                                                                          \
        std::string missing;                                                                       \
        LIST(KORV_RESOLVE_ONE_)                                                                    \
        if (!missing.empty()) {                                                                    \
            if (error) *error = "no function " + missing + " in " + std::string(what);             \
            return false;                                                                          \
        }                                                                                          \
        api = found;                                                                               \
        return true;                                                                               \
    }()
#define KORV_RESOLVE_ONE_(name)                                                                    \
    found.name = reinterpret_cast<decltype(found.name)>(::Engine::SharedLibrary::Find(handles, #name)); \
    if (!found.name && missing.empty()) missing = #name;
