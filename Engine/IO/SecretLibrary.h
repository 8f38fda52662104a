#pragma once
// libsecret (and the glib it is built on), opened with dlopen on the first keyring call so that a
// program starts without loading them. Only Engine/IO/Keyring uses the table.
#include <libsecret/secret.h>

#include <string>
#include <vector>

namespace Engine::Secret {

#define KORV_SECRET_FUNCTIONS(X)                                                                              \
    X(g_error_free) X(secret_password_clear_sync) X(secret_password_free) X(secret_password_lookup_sync)       \
    X(secret_password_store_sync)

struct Api {
#define KORV_SECRET_FIELD(name) decltype(&::name) name = nullptr;
    KORV_SECRET_FUNCTIONS(KORV_SECRET_FIELD)
#undef KORV_SECRET_FIELD
};

// The shared libraries opened, dependencies first.
std::vector<std::string> LibraryNames();

// Opens the libraries and fills the table; false (with the library or function missing in `error`)
// when one can't be had.
bool LoadInto(Api& api, const std::vector<std::string>& libraries, std::string* error = nullptr);

// The process's table, loaded on the first call, once; none when libsecret is missing (then one
// warning line says so).
const Api* Load();

}  // namespace Engine::Secret
