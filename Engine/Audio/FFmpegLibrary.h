#pragma once
// FFmpeg's libraries, opened with dlopen on first use so that a program starts without loading them
// (only video and the audio formats other than MP3 need them). The functions the engine calls are
// looked up once into a table; MediaInput::Open loads it, and code that holds a media input uses it.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <string>
#include <vector>

namespace Engine::FFmpeg {

#define KORV_FFMPEG_FUNCTIONS(X)                                                                              \
    X(av_channel_layout_default) X(av_channel_layout_uninit) X(av_find_best_stream) X(av_frame_alloc)          \
    X(av_frame_free) X(av_frame_move_ref) X(av_frame_unref) X(av_free) X(av_freep) X(av_log_set_level)          \
    X(av_malloc) X(av_packet_alloc) X(av_packet_free) X(av_packet_unref) X(av_read_frame) X(av_strerror)        \
    X(avcodec_alloc_context3) X(avcodec_find_decoder) X(avcodec_free_context) X(avcodec_get_name)              \
    X(avcodec_open2) X(avcodec_parameters_to_context) X(avcodec_receive_frame) X(avcodec_send_packet)           \
    X(avformat_alloc_context) X(avformat_close_input) X(avformat_find_stream_info) X(avformat_open_input)       \
    X(avio_alloc_context) X(avio_context_free) X(swr_alloc_set_opts2) X(swr_convert) X(swr_free)                \
    X(swr_get_out_samples) X(swr_init) X(sws_getCachedContext) X(sws_freeContext) X(sws_scale)

struct Api {
#define KORV_FFMPEG_FIELD(name) decltype(&::name) name = nullptr;
    KORV_FFMPEG_FUNCTIONS(KORV_FFMPEG_FIELD)
#undef KORV_FFMPEG_FIELD
};

// The shared libraries opened, by the names of the versions the engine was built against.
std::vector<std::string> LibraryNames();

// Opens the libraries and fills the table; false (with the library or function missing in `error`)
// when one can't be had. The libraries opened stay open.
bool LoadInto(Api& api, const std::vector<std::string>& libraries, std::string* error = nullptr);

// The process's table: loaded on the first call, once; none when FFmpeg is missing (then one error
// line says so, and `error` gets the reason on every call).
const Api* Load(std::string* error = nullptr);

// The loaded table, for code that holds what a successful Load made.
const Api& Functions();

}  // namespace Engine::FFmpeg
