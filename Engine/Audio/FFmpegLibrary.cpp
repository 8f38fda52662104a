/*
 * Loads the FFmpeg shared libraries at run time and fills a table of functions that callers go
 * through. Load passes the names from LibraryNames to LoadInto and logs the reason when that
 * fails. Functions gives the table held by P().
 */
#include "Engine/Audio/FFmpegLibrary.h"

#include "Engine/Core/Console.h"
#include "Engine/IO/SharedLibrary.h"

namespace Engine::FFmpeg {

namespace {

std::string Soname(const char* base, int major) { return std::string("lib") + base + ".so." + std::to_string(major); }

// A local static is built on first use, so other files can bind Functions() during their own
// static initialisation.
SharedLibrary::Once<Api>& P() {
    static SharedLibrary::Once<Api> p;
    return p;
}

}  // namespace

// The major versions come from the headers compiled against, since struct layouts can differ
// between majors.
std::vector<std::string> LibraryNames() {
    // Dependencies first.
    return {Soname("avutil", LIBAVUTIL_VERSION_MAJOR), Soname("swresample", LIBSWRESAMPLE_VERSION_MAJOR),
            Soname("swscale", LIBSWSCALE_VERSION_MAJOR), Soname("avcodec", LIBAVCODEC_VERSION_MAJOR),
            Soname("avformat", LIBAVFORMAT_VERSION_MAJOR)};
}

bool LoadInto(Api& api, const std::vector<std::string>& libraries, std::string* error) {
    std::vector<void*> handles;
    if (!SharedLibrary::Open(libraries, handles, error)) return false;
    return KORV_RESOLVE_TABLE(KORV_FFMPEG_FUNCTIONS, api, handles, error, "the FFmpeg libraries");
}

const Api* Load(std::string* error) {
    return P().Get(
        [](Api& api, std::string& reason) {
            if (LoadInto(api, LibraryNames(), &reason)) {
                api.av_log_set_level(AV_LOG_FATAL);
                return true;
            }
            Console::Error("FFmpeg is not available (" + reason + "): video and audio other than MP3 can't be played");
            return false;
        },
        "FFmpeg", error);
}

const Api& Functions() { return P().Table(); }

}  // namespace Engine::FFmpeg
