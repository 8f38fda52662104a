#pragma once
// libcurl, opened with dlopen on the first request so that a program starts without loading it (and
// the many libraries it needs). The functions the engine calls are looked up once into a table;
// HttpRequest::Start loads it, and code that holds a curl handle uses it.
#include <curl/curl.h>

#include <string>
#include <vector>

namespace Engine::Curl {

#define KORV_CURL_FUNCTIONS(X)                                                                                \
    X(curl_easy_cleanup) X(curl_easy_getinfo) X(curl_easy_init) X(curl_easy_setopt) X(curl_easy_strerror)      \
    X(curl_free) X(curl_global_init) X(curl_multi_add_handle) X(curl_multi_info_read) X(curl_multi_init)        \
    X(curl_multi_perform) X(curl_multi_remove_handle) X(curl_slist_append) X(curl_slist_free_all) X(curl_url)  \
    X(curl_url_cleanup) X(curl_url_get) X(curl_url_set)

struct Api {
#define KORV_CURL_FIELD(name) decltype(&::name) name = nullptr;
    KORV_CURL_FUNCTIONS(KORV_CURL_FIELD)
#undef KORV_CURL_FIELD
};

// The shared library opened, by the name of the version the engine was built against.
std::vector<std::string> LibraryNames();

// Opens the libraries and fills the table; false (with the library or function missing in `error`)
// when one can't be had.
bool LoadInto(Api& api, const std::vector<std::string>& libraries, std::string* error = nullptr);

// The process's table: loaded (and curl initialised) on the first call, once; none when libcurl is
// missing (then one error line says so, and `error` gets the reason on every call).
const Api* Load(std::string* error = nullptr);

// The loaded table, for code that holds what a successful Load made.
const Api& Functions();

}  // namespace Engine::Curl
