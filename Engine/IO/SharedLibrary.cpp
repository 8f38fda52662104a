/*
 * Wraps dlopen and dlsym for lists of libraries: Open collects the handles and Find searches them
 * in the same order.
 */
#include "Engine/IO/SharedLibrary.h"

#include <dlfcn.h>

namespace Engine::SharedLibrary {

bool Open(const std::vector<std::string>& names, std::vector<void*>& handles, std::string* error) {
    handles.clear();
    for (const std::string& name : names) {
        // RTLD_NOW makes an unresolved symbol fail here, where it can be reported, instead of at a
        // later call.
        void* h = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            if (error) *error = dlerror();
            return false;
        }
        handles.push_back(h);
    }
    return true;
}

void* Find(const std::vector<void*>& handles, const char* symbol) {
    for (void* h : handles)
        if (void* f = dlsym(h, symbol)) return f;
    return nullptr;
}

}  // namespace Engine::SharedLibrary
