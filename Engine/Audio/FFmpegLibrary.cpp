#include "Engine/Audio/FFmpegLibrary.h"

#include <dlfcn.h>

#include <mutex>

#include "Engine/Core/Console.h"

namespace Engine::FFmpeg {

namespace {

std::string Soname(const char* base, int major) { return std::string("lib") + base + ".so." + std::to_string(major); }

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

std::vector<std::string> LibraryNames() {
    // Dependencies first.
    return {Soname("avutil", LIBAVUTIL_VERSION_MAJOR), Soname("swresample", LIBSWRESAMPLE_VERSION_MAJOR),
            Soname("swscale", LIBSWSCALE_VERSION_MAJOR), Soname("avcodec", LIBAVCODEC_VERSION_MAJOR),
            Soname("avformat", LIBAVFORMAT_VERSION_MAJOR)};
}

bool LoadInto(Api& api, const std::vector<std::string>& libraries, std::string* error) {
    std::vector<void*> handles;
    for (const std::string& name : libraries) {
        void* h = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            if (error) *error = dlerror();
            return false;
        }
        handles.push_back(h);
    }
    auto find = [&](const char* symbol) -> void* {
        for (void* h : handles)
            if (void* f = dlsym(h, symbol)) return f;
        return nullptr;
    };
    Api found;
    std::string missing;
#define KORV_FFMPEG_FIND(name)                                                \
    found.name = reinterpret_cast<decltype(found.name)>(find(#name));         \
    if (!found.name && missing.empty()) missing = #name;
    KORV_FFMPEG_FUNCTIONS(KORV_FFMPEG_FIND)
#undef KORV_FFMPEG_FIND
    if (!missing.empty()) {
        if (error) *error = "no function " + missing + " in the FFmpeg libraries";
        return false;
    }
    api = found;
    return true;
}

const Api* Load(std::string* error) {
    Process& p = P();
    std::call_once(p.once, [&p] {
        p.loaded = LoadInto(p.api, LibraryNames(), &p.error);
        if (p.loaded) {
            p.api.av_log_set_level(AV_LOG_FATAL);
        } else {
            Console::Error("FFmpeg is not available (" + p.error +
                           "): video and audio other than MP3 can't be played");
        }
    });
    if (!p.loaded && error) *error = "FFmpeg is not available (" + p.error + ")";
    return p.loaded ? &p.api : nullptr;
}

const Api& Functions() { return P().api; }

}  // namespace Engine::FFmpeg
