/*
 * Holds sound either as interleaved floats in memory or as a factory that opens streams. The
 * static creators check the format before they construct a clip, so the other methods can divide
 * by the channel count and the frequency. Sample access and release take the mixer's lock, which
 * keeps them apart from a mixer reading the same samples. A released clip stays a valid object,
 * but it has no samples and opens no stream.
 */
#include "Engine/Audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "Engine/Audio/AudioDecoder.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/BundleMedia.h"
#include "Engine/Core/Console.h"

namespace Engine {
namespace {

// The stream of a callback clip: every source shares the callbacks.
class CallbackStream : public AudioStream {
public:
    CallbackStream(std::shared_ptr<AudioClip::PCMReaderCallback> read,
                   std::shared_ptr<AudioClip::PCMSetPositionCallback> setPosition, int channels)
        : read_(std::move(read)), setPosition_(std::move(setPosition)), channels_(channels) {}

    int Read(float* out, int frames) override {
        // Silence goes in first, so an empty callback, or one that writes only part of the buffer,
        // leaves no stale data. The full frame count is returned each time: this stream never
        // reports an end.
        std::fill(out, out + std::size_t(frames) * channels_, 0.0f);
        if (*read_) (*read_)(out, frames * channels_);
        return frames;
    }
    bool Seek(std::int64_t frame) override {
        // The callback takes an int, so a larger frame position is held at INT32_MAX instead of
        // wrapping.
        if (*setPosition_) (*setPosition_)(static_cast<int>(std::min<std::int64_t>(frame, INT32_MAX)));
        return true;
    }

private:
    std::shared_ptr<AudioClip::PCMReaderCallback> read_;
    std::shared_ptr<AudioClip::PCMSetPositionCallback> setPosition_;
    int channels_;
};

}  // namespace

AudioClip::AudioClip(std::string name, std::int64_t samples, int channels, int frequency, bool streamed)
    : name_(std::move(name)), samples_(samples), channels_(channels), frequency_(frequency), streamed_(streamed) {}

bool AudioClip::CheckFormat(const std::string& name, std::int64_t lengthSamples, int channels, int frequency) {
    if (channels < 1 || channels > kMaxChannels || frequency < kMinFrequency || frequency > kMaxFrequency ||
        lengthSamples < 0) {
        Console::Error("AudioClip '" + name + "': bad format (" + std::to_string(lengthSamples) + " samples, " +
                       std::to_string(channels) + " channels, " + std::to_string(frequency) + " Hz)");
        return false;
    }
    return true;
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, std::int64_t lengthSamples, int channels,
                                             int frequency) {
    if (!CheckFormat(name, lengthSamples, channels, frequency)) return nullptr;
    // The limit counts floats, not frames, so it is divided by the channels: 2^28 floats allow
    // 134217728 stereo frames. Dividing also avoids the overflow that lengthSamples * channels
    // could cause. CheckFormat has already ruled out zero channels.
    if (lengthSamples > kMaxPcmSamples / channels) {
        Console::Error("AudioClip '" + name + "': " + std::to_string(lengthSamples) + " samples is too long to hold");
        return nullptr;
    }
    // The constructor is private, so std::make_shared can't reach it.
    std::shared_ptr<AudioClip> clip(new AudioClip(name, lengthSamples, channels, frequency, false));
    clip->pcm_.assign(std::size_t(lengthSamples) * channels, 0.0f);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, std::int64_t lengthSamples, int channels,
                                             int frequency, PCMReaderCallback read, PCMSetPositionCallback setPosition) {
    // The factory and each stream share ownership of the callbacks, so a stream that is already
    // open can still call them after ReleaseAsset has dropped the factory.
    auto r = std::make_shared<PCMReaderCallback>(std::move(read));
    auto p = std::make_shared<PCMSetPositionCallback>(std::move(setPosition));
    return CreateStreamed(name, lengthSamples, channels, frequency, [r, p, channels]() -> std::unique_ptr<AudioStream> {
        return std::make_unique<CallbackStream>(r, p, channels);
    });
}

std::shared_ptr<AudioClip> AudioClip::CreateStreamed(const std::string& name, std::int64_t lengthSamples,
                                                     int channels, int frequency, StreamFactory open) {
    // Only the format is checked: kMaxPcmSamples doesn't apply, as no samples are held here.
    if (!CheckFormat(name, lengthSamples, channels, frequency)) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip(name, lengthSamples, channels, frequency, true));
    clip->open_ = std::move(open);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromBundle(AssetBundle& bundle, const std::string& assetPath) {
    return LoadBundleMedia<AudioClip>(bundle, assetPath, "Audio clip",
                                      [&](const std::vector<std::uint8_t>& bytes) {
                                          // The bytes are copied into shared ownership because a
                                          // streamed clip's factory keeps them for later streams,
                                          // beyond this call.
                                          return AudioDecoder::DecodeClip(
                                              std::make_shared<const std::vector<std::uint8_t>>(bytes), assetPath);
                                      });
}

// Needs the audio lock, since ReleaseAsset changes released_ under it. An offset past the end
// passes; the callers clamp it.
bool AudioClip::CheckRange(std::size_t count, std::int64_t offsetSamples) const {
    return !streamed_ && !released_ && offsetSamples >= 0 && count % std::size_t(channels_) == 0;
}

bool AudioClip::SetData(const float* data, std::size_t count, std::int64_t offsetSamples) {
    std::lock_guard lock(AudioMixer::Mutex());
    if (!CheckRange(count, offsetSamples)) return false;
    // Clamping the offset keeps start within pcm_, so the subtraction below can't wrap. In a
    // stereo clip of 100 frames, 20 floats at frame 95 give start 190 and n 10: the last 10 floats
    // are dropped. At frame 500 start is 200 and n is 0, which still returns true.
    std::size_t start = std::size_t(std::min<std::int64_t>(offsetSamples, samples_)) * channels_;
    std::size_t n = std::min(count, pcm_.size() - start);
    std::copy(data, data + n, pcm_.begin() + std::ptrdiff_t(start));
    return true;
}

bool AudioClip::GetData(float* data, std::size_t count, std::int64_t offsetSamples) const {
    std::lock_guard lock(AudioMixer::Mutex());
    if (!CheckRange(count, offsetSamples)) return false;
    std::size_t start = std::size_t(std::min<std::int64_t>(offsetSamples, std::int64_t(pcm_.size() / channels_))) * channels_;
    std::size_t n = std::min(count, pcm_.size() - start);
    std::copy(pcm_.begin() + std::ptrdiff_t(start), pcm_.begin() + std::ptrdiff_t(start + n), data);
    // What lies past the end is written as zeros, so the caller's buffer is filled whole: 20
    // floats asked from the last 5 stereo frames give 10 samples and 10 zeros.
    std::fill(data + n, data + count, 0.0f);
    return true;
}

std::unique_ptr<AudioStream> AudioClip::OpenStream() const {
    if (!streamed_ || !open_) return nullptr;
    return open_();
}

void AudioClip::ReleaseAsset() {
    std::lock_guard lock(AudioMixer::Mutex());
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<float>().swap(pcm_);
    open_ = nullptr;
    // The channels and frequency stay as they were, so Length() divides by a valid rate and gives
    // 0.
    samples_ = 0;
    released_ = true;
}

}  // namespace Engine
