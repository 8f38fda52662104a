/*
 * Sums voices into one stereo buffer on the device's thread while the main thread makes voices and
 * reads ahead for them. voices_ holds bare pointers: the caller owns the voice, the voice keeps
 * the mixer alive, and its destructor takes it off the list.
 */
#include "Engine/Audio/AudioMixer.h"

#include <algorithm>

#include "Engine/Audio/AudioVoice.h"

namespace Engine {

std::shared_ptr<AudioMixer> AudioMixer::Create(int sampleRate) {
    return std::shared_ptr<AudioMixer>(new AudioMixer(std::max(1, sampleRate)));
}

std::mutex& AudioMixer::Mutex() {
    // Never destroyed: voices and clips may go during static destruction.
    static auto* m = new std::mutex();
    return *m;
}

std::unique_ptr<AudioVoice> AudioMixer::CreateVoice() {
    // Declared before the lock: if push_back throws, the lock goes first and the voice's
    // destructor can take it.
    std::unique_ptr<AudioVoice> voice(new AudioVoice(shared_from_this()));
    std::lock_guard lock(Mutex());
    voices_.push_back(voice.get());
    return voice;
}

std::size_t AudioMixer::VoiceCount() const {
    std::lock_guard lock(Mutex());
    return voices_.size();
}

void AudioMixer::Remove(AudioVoice* voice) { std::erase(voices_, voice); }

void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + 2 * std::size_t(frames), 0.0f);
    std::lock_guard lock(Mutex());
    for (AudioVoice* v : voices_) v->MixLocked(out, frames);
    // Clamped after the whole sum: 0.8 + 0.7 - 0.9 gives 0.6, where clamping after each voice
    // would give 0.1.
    for (std::size_t i = 0, n = 2 * std::size_t(frames); i < n; i++) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Pump() {
    std::vector<AudioVoice*> voices;
    {
        std::lock_guard lock(Mutex());
        // Refill takes the lock itself and the mutex isn't recursive, so the walk below goes over
        // a copy.
        voices = voices_;
    }
    for (AudioVoice* v : voices) {
        {
            // A stream read may have let an earlier voice destroy this one.
            std::lock_guard lock(Mutex());
            if (std::find(voices_.begin(), voices_.end(), v) == voices_.end()) continue;
        }
        v->Refill();
    }
}

}  // namespace Engine
