#pragma once
// Sound data for audio sources: interleaved float samples held in memory, or a stream that each
// playing source reads ahead of playback on the main thread.
//
// Lengths count samples per channel ("frames"). Sample data may be changed while sources play it:
// every access to it takes the audio lock.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioStream.h"
#include "Engine/IO/AssetBundle.h"

namespace Engine {

class AudioClip : public BundleAsset {
public:
    // Fills the whole buffer: `count` floats, interleaved.
    using PCMReaderCallback = std::function<void(float* data, int count)>;
    // Called when playback starts or loops; the position counts samples per channel.
    using PCMSetPositionCallback = std::function<void(int position)>;
    // A new stream from the clip's start, or none.
    using StreamFactory = std::function<std::unique_ptr<AudioStream>()>;

    static constexpr int kMaxChannels = 8;
    static constexpr int kMinFrequency = 1000;
    static constexpr int kMaxFrequency = 384000;
    static constexpr std::int64_t kMaxPcmSamples = std::int64_t(1) << 28;  // floats held in memory

    // A silent clip of `lengthSamples` frames, filled through SetData. None (and an error line) for
    // a bad format or a length beyond kMaxPcmSamples.
    static std::shared_ptr<AudioClip> Create(const std::string& name, std::int64_t lengthSamples, int channels,
                                             int frequency);
    // A streamed clip read through callbacks. There is one stream: sources that play this clip at
    // the same time share its position.
    static std::shared_ptr<AudioClip> Create(const std::string& name, std::int64_t lengthSamples, int channels,
                                             int frequency, PCMReaderCallback read,
                                             PCMSetPositionCallback setPosition = {});
    // A streamed clip whose sources each open their own stream.
    static std::shared_ptr<AudioClip> CreateStreamed(const std::string& name, std::int64_t lengthSamples,
                                                     int channels, int frequency, StreamFactory open);
    // The clip of a bundle entry (MP3, or any format FFmpeg reads, found from the content), one
    // object per path; none (and an error line) when the entry is missing or not audio.
    static std::shared_ptr<AudioClip> FromBundle(AssetBundle& bundle, const std::string& assetPath);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    std::int64_t Samples() const { return samples_; }
    double Length() const { return double(samples_) / frequency_; }
    bool IsStreamed() const { return streamed_; }

    // Copies interleaved samples in from frame `offsetSamples`; what passes the end is dropped.
    // False for a streamed or released clip, a negative offset, or a count that isn't whole frames.
    bool SetData(const float* data, std::size_t count, std::int64_t offsetSamples);
    bool SetData(const std::vector<float>& data, std::int64_t offsetSamples) {
        return SetData(data.data(), data.size(), offsetSamples);
    }
    // Copies samples out from frame `offsetSamples`; past the end reads as silence. False for a
    // streamed clip or under the same conditions as SetData.
    bool GetData(float* data, std::size_t count, std::int64_t offsetSamples) const;

    // A stream from the start; none for a clip in memory or a released one.
    std::unique_ptr<AudioStream> OpenStream() const;

    // Frees the samples and the stream: the clip becomes empty and its sources stop.
    void ReleaseAsset() override;

    // The samples, for the mixer: read under the audio lock only.
    const std::vector<float>& PcmLocked() const { return pcm_; }

private:
    AudioClip(std::string name, std::int64_t samples, int channels, int frequency, bool streamed);
    static bool CheckFormat(const std::string& name, std::int64_t lengthSamples, int channels, int frequency);
    bool CheckRange(std::size_t count, std::int64_t offsetSamples) const;

    std::string name_;
    std::int64_t samples_;
    int channels_;
    int frequency_;
    bool streamed_;
    bool released_ = false;
    std::vector<float> pcm_;  // under the audio lock
    StreamFactory open_;
};

}  // namespace Engine
