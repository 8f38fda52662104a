#pragma once
// Encoded sound into clips. The format is found from the content, never from a file name: MP3
// becomes a streamed clip (each source decodes its own copy as it plays); plain PCM WAVE and anything
// else FFmpeg reads is decoded in full into a clip in memory.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Result.h"

namespace Engine {

class AudioDecoder {
public:
    // Fails when the bytes are not audio.
    static Result<std::shared_ptr<AudioClip>> DecodeClip(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                                         const std::string& name);
    // The first audio track of media bytes (a video's sound), streamed; fails when it has none.
    static Result<std::shared_ptr<AudioClip>> StreamTrack(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                                          const std::string& name);
    // Every sample of a stream, for a clip in memory.
    static Result<std::shared_ptr<AudioClip>> ReadAll(AudioStream& stream, const std::string& name, int channels,
                                                      int frequency);
};

}  // namespace Engine
