#pragma once
// Uncompressed RIFF/WAVE read without FFmpeg: integer PCM of 8-bit unsigned or 16-bit signed samples,
// 32-bit float, one or two channels. The samples come out as FFmpeg's conversion gives them, so the
// clip is the same whichever reads it. Anything else (other encodings, more channels, a header that
// doesn't hold together) is refused, for the caller to hand to FFmpeg.
//
// A data chunk cut short is read as far as its whole frames go. The clip is decoded in full and owns
// its samples; the bytes may go once it is made.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Result.h"

namespace Engine {

class WavDecoder {
public:
    // A clip in memory, or a failure when the bytes aren't WAVE this reads.
    static Result<std::shared_ptr<AudioClip>> DecodeClip(const std::vector<std::uint8_t>& bytes,
                                                         const std::string& name);
};

}  // namespace Engine
