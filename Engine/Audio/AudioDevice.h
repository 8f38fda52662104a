#pragma once
// The audio output: SDL's default device, or a silent device when headless (or when no device
// opens). The silent device still plays: each frame it mixes up to the engine clock and drops the
// sound, so positions, delays and ends follow Time as a real device would.
#include <memory>

#include "Engine/Audio/AudioMixer.h"

namespace Engine {

class AudioDevice {
public:
    static constexpr int kSilentRate = 48000;

    // Opens the output (headless: the silent one) and plugs Update into the frame. Idempotent.
    static void Install();
    // Closes the output. Voices made before keep working but are no longer heard.
    static void Shutdown();
    static bool IsInstalled();
    static bool IsSilent();

    // The mixer of the output; installs on first use.
    static AudioMixer& Mixer();
    static std::shared_ptr<AudioMixer> MixerPtr();

    // One frame: tops up the streams; the silent device mixes up to the engine clock.
    static void Update();
};

}  // namespace Engine
