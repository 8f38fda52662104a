#pragma once
// A source of interleaved float frames that a streamed clip plays from. Used on the main thread only.
#include <cstdint>

namespace Engine {

class AudioStream {
public:
    virtual ~AudioStream() = default;
    // Writes up to `frames` frames (frames x the clip's channels floats) and returns how many were
    // written; fewer than asked means the data has ended.
    virtual int Read(float* out, int frames) = 0;
    // Continues from `frame` (frames per channel from the start); false when that can't be done.
    virtual bool Seek(std::int64_t frame) = 0;
};

}  // namespace Engine
