#pragma once
// Our float mixer: any number of voices summed into interleaved stereo at the output rate.
//
// The main thread drives the voices and tops up their streams (Pump); the device's thread calls
// Mix. Everything both threads see is guarded by the one audio lock, Mutex().
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine {

class AudioVoice;

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static std::shared_ptr<AudioMixer> Create(int sampleRate);
    static std::mutex& Mutex();

    int SampleRate() const { return rate_; }
    // A voice of this mixer; it leaves the mixer when destroyed (on the main thread).
    std::unique_ptr<AudioVoice> CreateVoice();
    std::size_t VoiceCount() const;

    // Any thread: `frames` stereo frames (2 x frames floats), overwritten, clamped to -1..1.
    void Mix(float* out, int frames);
    // Main thread: reads ahead the streams of the voices that play streamed clips.
    void Pump();

private:
    friend class AudioVoice;
    explicit AudioMixer(int sampleRate) : rate_(sampleRate) {}
    void Remove(AudioVoice* voice);  // caller holds Mutex()

    int rate_;
    std::vector<AudioVoice*> voices_;  // under Mutex()
};

}  // namespace Engine
