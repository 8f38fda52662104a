/*
 * Keeps a component's clip, volume and loop flag, and makes its mixer voice only when a clip is
 * first played. Until then the setters just store their values; Voice hands them over when it
 * makes the voice, and from then on a setter also passes its change along. Pausing, stopping and
 * the queries never make a voice: without one they do nothing, or report false or 0.
 */
#include "Engine/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "Engine/Audio/AudioDevice.h"

namespace Engine {

AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other), clip_(other.clip_), volume_(other.volume_), loop_(other.loop_) {}

AudioSource::~AudioSource() = default;

AudioVoice& AudioSource::Voice() {
    if (!voice_) {
        voice_ = AudioDevice::Mixer().CreateVoice();
        voice_->SetClip(clip_);
        voice_->SetVolume(volume_);
        voice_->SetLoop(loop_);
    }
    return *voice_;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    clip_ = std::move(clip);
    if (voice_) voice_->SetClip(clip_);
}

void AudioSource::SetVolume(float volume) {
    // std::clamp would let NaN through, so it becomes 0 here.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (voice_) voice_->SetVolume(volume_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_) voice_->SetLoop(loop);
}

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float seconds) {
    if (clip_) Voice().Play(seconds);
}

void AudioSource::Pause() {
    if (voice_) voice_->Pause();
}

void AudioSource::Resume() {
    if (voice_) voice_->Resume();
}

void AudioSource::Stop() {
    if (voice_) voice_->Stop();
}

bool AudioSource::IsPlaying() const { return voice_ && voice_->IsPlaying(); }
bool AudioSource::IsPaused() const { return voice_ && voice_->IsPaused(); }
double AudioSource::Time() const { return voice_ ? voice_->Time() : 0.0; }

// Destroying the voice takes it out of the mixer, so the sound ends with the component.
void AudioSource::OnDestroy() { voice_.reset(); }

void AudioSource::WriteDumpFields(Json& out) const {
    out["clip"] = clip_ ? Json(clip_->Name()) : Json(nullptr);
    out["playing"] = IsPlaying();
    out["volume"] = volume_;
}

}  // namespace Engine
