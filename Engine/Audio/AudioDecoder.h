#pragma once
// Encoded sound into clips. The format is found from the content, never from a file name: MP3
// becomes a streamed clip (each source decodes its own copy as it plays), anything else FFmpeg
// reads is decoded in full into a clip in memory.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"

namespace Engine {

class AudioDecoder {
public:
    // None (with the reason in `error`) when the bytes are not audio.
    static std::shared_ptr<AudioClip> DecodeClip(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                                 const std::string& name, std::string* error = nullptr);
    // The first audio track of media bytes (a video's sound), streamed; none when it has none.
    static std::shared_ptr<AudioClip> StreamTrack(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                                  const std::string& name, std::string* error = nullptr);
    // Every sample of a stream, for a clip in memory.
    static std::shared_ptr<AudioClip> ReadAll(AudioStream& stream, const std::string& name, int channels,
                                              int frequency, std::string* error = nullptr);
};

}  // namespace Engine
