#pragma once
// One playing sound of a mixer: a clip, a state (stopped, playing after an optional delay, paused),
// a volume, a loop flag and a position. Driven from the main thread; mixed on the device's thread.
//
// Clips at any rate are resampled (linear) to the mixer's rate; mono plays on both sides, and of
// more than two channels the first two are heard. A volume change ramps over the next mixed buffer.
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Audio/AudioClip.h"

namespace Engine {

class AudioMixer;

class AudioVoice {
public:
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Stops, then holds the new clip (or none).
    void SetClip(std::shared_ptr<AudioClip> clip);
    std::shared_ptr<AudioClip> Clip() const;

    // From the start of the clip, after `delaySeconds` of silence (0 or less: at once). Restarts a
    // voice that plays or is paused. Nothing happens without a clip.
    void Play(double delaySeconds = 0);
    // Holds the position (and what is left of a delay); Resume goes on from there.
    void Pause();
    void Resume();
    // Back to the start, silent.
    void Stop();

    void SetVolume(float volume);  // clamped to 0..1
    float Volume() const;
    void SetLoop(bool loop);
    bool Loop() const;

    // Started (also while the delay runs), not paused, not ended.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the clip.
    double Time() const;

private:
    friend class AudioMixer;
    enum class State { Stopped, Playing, Paused };

    explicit AudioVoice(std::shared_ptr<AudioMixer> mixer) : mixer_(std::move(mixer)) {}
    // Device thread, under the lock: adds this voice's next `frames` frames into `out`.
    void MixLocked(float* out, int frames);
    int MixPcmLocked(float* out, int frames, float& gain, float gainStep);
    int MixStreamLocked(float* out, int frames, float& gain, float gainStep);
    void EndLocked();
    // Main thread: keeps about half a second of the stream buffered.
    void Refill();
    void ResetLocked();

    std::shared_ptr<AudioMixer> mixer_;
    // Under the audio lock.
    std::shared_ptr<AudioClip> clip_;
    State state_ = State::Stopped;
    std::int64_t delayFrames_ = 0;  // output frames of silence before the start
    double position_ = 0;           // in clip frames: into the clip, or into buffer_ for a stream
    float volume_ = 1;
    float gain_ = 1;                // the gain applied at the end of the last buffer
    bool gainPrimed_ = false;       // false until the first buffer after Play: it starts at volume_
    bool loop_ = false;
    std::vector<float> buffer_;     // streamed frames read ahead, from bufferStart_
    std::size_t bufferStart_ = 0;
    bool streamEnded_ = false;      // no more frames will be added
    std::int64_t consumed_ = 0;     // stream frames dropped from the buffer since Play
    // Main thread only.
    std::unique_ptr<AudioStream> stream_;
    std::int64_t streamRead_ = 0;   // frames read in this pass through the clip
    std::int64_t passFrames_ = 0;
};

}  // namespace Engine
