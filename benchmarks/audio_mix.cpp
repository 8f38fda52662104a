// Mixing 16 sources for one second of output at 48 kHz, in device-sized buffers. Goal: under 5 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioVoice.h"

namespace {

void BM_Mix16SourcesOneSecond(benchmark::State& state) {
    constexpr int kRate = 48000, kBuffer = 1024;
    auto mixer = Engine::AudioMixer::Create(kRate);
    std::vector<std::unique_ptr<Engine::AudioVoice>> voices;
    for (int i = 0; i < 16; i++) {
        // Half mono at 44.1 kHz (resampled), half stereo at 48 kHz; two seconds each, looping.
        const int rate = i % 2 ? 44100 : 48000, channels = i % 2 ? 1 : 2;
        auto clip = Engine::AudioClip::Create("tone", 2 * rate, channels, rate);
        std::vector<float> data(std::size_t(2 * rate) * channels);
        for (std::size_t k = 0; k < data.size(); k++) data[k] = 0.05f * std::sin(float(k) * 0.01f * float(i + 1));
        clip->SetData(data, 0);
        auto v = mixer->CreateVoice();
        v->SetClip(clip);
        v->SetLoop(true);
        v->SetVolume(0.5f + 0.03f * float(i));
        v->Play();
        voices.push_back(std::move(v));
    }
    std::vector<float> out(2 * kBuffer);
    for (auto _ : state) {
        for (int done = 0; done < kRate; done += kBuffer) {
            mixer->Mix(out.data(), std::min(kBuffer, kRate - done));
            benchmark::DoNotOptimize(out.data());
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Mix16SourcesOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
