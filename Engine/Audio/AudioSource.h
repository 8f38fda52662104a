#pragma once
// A component that plays a clip through the audio device's mixer.
#include <memory>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioVoice.h"
#include "Engine/Scene/Component.h"

namespace Engine {

class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    // A copy has the clip, volume and loop flag, and does not play.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    std::shared_ptr<AudioClip> Clip() const { return clip_; }
    // Stops what plays.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);

    // From the start; nothing without a clip.
    void Play();
    // From the start after `seconds` (is playing from now on).
    void PlayDelayed(float seconds);
    void Pause();
    // Goes on from where Pause held it.
    void Resume();
    void Stop();

    // True at once after Play, and while a delayed start waits; false when paused or ended.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the clip.
    double Time() const;

    void OnDestroy() override;
    void WriteDumpFields(Json& out) const override;

private:
    AudioVoice& Voice();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    std::unique_ptr<AudioVoice> voice_;
};

}  // namespace Engine
