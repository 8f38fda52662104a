/*
 * Owns the one mixer of the program and drives it, either from an SDL device or from the clock
 * when there is none. With a device, SDL's thread calls FillAudio to mix, and the frame hook only
 * pumps the mixer. Without one, the same hook mixes as many frames as time has passed and throws
 * the sound away, so playback still advances. All state sits in a single static struct, and
 * Install must run before the mixer can be used, which the accessors see to.
 */
#include "Engine/Audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/Console.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/Time.h"
#include "Engine/IO/SdlLibrary.h"

namespace Engine {
namespace {

struct DeviceState {
    bool installed = false;
    bool silent = true;
    SDL_AudioDeviceID device = 0;
    std::shared_ptr<AudioMixer> mixer;
    std::vector<int> hooks;
    // The silent device's clock.
    double clockStart = 0;
    std::int64_t framesMixed = 0;
    std::vector<float> scratch;

    ~DeviceState() {
        // At exit without Shutdown: the device's thread must stop before the mixer goes.
        if (device != 0) Sdl::Functions().SDL_CloseAudioDevice(device);
    }
};

DeviceState& S() {
    static DeviceState s;
    return s;
}

extern "C" void FillAudio(void* userdata, Uint8* stream, int len) {
    // len counts bytes and a stereo float frame takes 8, so a buffer of 8192 bytes is 1024 frames.
    static_cast<AudioMixer*>(userdata)->Mix(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)));
}

// The SDL device, or none (with a warning).
std::shared_ptr<AudioMixer> OpenSdlDevice(SDL_AudioDeviceID& device) {
    if (!Sdl::Load()) return nullptr;
    if (Sdl::Functions().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Console::Warning(std::string("No audio: ") + Sdl::Functions().SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = FillAudio;
    // The mixer is made first so the callback has it; its rate is fixed after the device opens.
    auto probe = AudioMixer::Create(want.freq);
    // SDL keeps this raw pointer without owning the mixer, so the mixer must outlive the open
    // device.
    want.userdata = probe.get();
    // Only the rate may differ from the request; the sample format and two channels stay as asked,
    // which FillAudio's frame size depends on.
    device = Sdl::Functions().SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        Console::Warning(std::string("No audio device: ") + Sdl::Functions().SDL_GetError());
        Sdl::Functions().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (have.freq != want.freq) {
        // Reopen with a mixer at the device's own rate.
        Sdl::Functions().SDL_CloseAudioDevice(device);
        // The assignment drops the first mixer, so the device that points to it has to be closed
        // before this.
        probe = AudioMixer::Create(have.freq);
        want.freq = have.freq;
        want.userdata = probe.get();
        // No changes are allowed this time: SDL converts if it must, and the rate stays the one
        // the mixer was made with.
        device = Sdl::Functions().SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device == 0) {
            Console::Warning(std::string("No audio device: ") + Sdl::Functions().SDL_GetError());
            Sdl::Functions().SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
    }
    // SDL opens devices paused; the callback starts only with this call.
    Sdl::Functions().SDL_PauseAudioDevice(device, 0);
    return probe;
}

}  // namespace

void AudioDevice::Install() {
    auto& s = S();
    if (s.installed) return;
    s.installed = true;
    s.mixer = nullptr;
    if (!Application::IsHeadless()) s.mixer = OpenSdlDevice(s.device);
    s.silent = s.mixer == nullptr;
    // Headless runs and failed devices both end here, so Mixer() has an object to refer to either
    // way.
    if (s.silent) s.mixer = AudioMixer::Create(kSilentRate);
    s.clockStart = Time::UnscaledTimeSinceStart();
    s.framesMixed = 0;
    // The ids are kept so that Shutdown can remove both hooks; a later Install would otherwise add
    // a second pair.
    s.hooks.push_back(FrameHooks::Add(FramePhase::PlatformEvents, [] { AudioDevice::Update(); }));
    s.hooks.push_back(FrameHooks::Add(FramePhase::Shutdown, [] { AudioDevice::Shutdown(); }));
}

void AudioDevice::Shutdown() {
    auto& s = S();
    if (!s.installed) return;
    s.installed = false;
    for (int id : s.hooks) FrameHooks::Remove(id);
    s.hooks.clear();
    if (s.device != 0) {
        Sdl::Functions().SDL_CloseAudioDevice(s.device);  // waits for a running callback
        Sdl::Functions().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.device = 0;
    }
    // Released only after the device is closed, because the callback uses the mixer through a raw
    // pointer. Holders of a MixerPtr() result can keep it alive longer.
    s.mixer.reset();
    s.scratch = {};
}

bool AudioDevice::IsInstalled() { return S().installed; }
bool AudioDevice::IsSilent() { return S().silent; }

AudioMixer& AudioDevice::Mixer() { return *MixerPtr(); }

std::shared_ptr<AudioMixer> AudioDevice::MixerPtr() {
    // Installs on first use and does nothing while installed. After Shutdown, a call here installs
    // anew.
    Install();
    return S().mixer;
}

void AudioDevice::Update() {
    auto& s = S();
    if (!s.installed) return;
    if (!s.silent) {
        s.mixer->Pump();
        return;
    }
    double now = Time::UnscaledTimeSinceStart();
    if (now < s.clockStart) {  // the clock was reset
        // Without a new start the target would be negative, and nothing would be mixed until the
        // clock had passed the old start.
        s.clockStart = now;
        s.framesMixed = 0;
    }
    // The target is the total since clockStart, not a sum of frame times, so rounding errors don't
    // add up. At a rate of 48000, 0.05 seconds make 2400 frames, mixed in slices of 1024, 1024 and
    // 352.
    const std::int64_t target = std::llround((now - s.clockStart) * s.mixer->SampleRate());
    // In slices, topping up the streams between them, as a device pulling buffers would.
    constexpr int kSlice = 1024;
    // Two floats for each stereo frame.
    s.scratch.resize(2 * kSlice);
    while (s.framesMixed < target) {
        s.mixer->Pump();
        int n = static_cast<int>(std::min<std::int64_t>(kSlice, target - s.framesMixed));
        s.mixer->Mix(s.scratch.data(), n);
        s.framesMixed += n;
    }
    // Tops up the streams after the last slice, and also in a frame where no samples were due.
    s.mixer->Pump();
}

}  // namespace Engine
