// Decoding one minute of MP3 (44.1 kHz stereo, 128 kb/s) to float samples. Goal: under 100 ms.
// The input is made with the ffmpeg command-line tool.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Engine/Audio/Mp3Decoder.h"

namespace {

// Encodes the file only when the temporary folder does not hold it yet; later runs reuse it.
// Returns null when the command fails, and an empty vector when the file cannot be opened, so the
// caller tests for both.
std::shared_ptr<const std::vector<std::uint8_t>> OneMinuteMp3() {
    auto path = std::filesystem::temp_directory_path() / "korv-bench-one-minute.mp3";
    if (!std::filesystem::exists(path)) {
        std::string cmd = "ffmpeg -hide_banner -loglevel error -y -f lavfi -i \"sine=frequency=440:sample_rate=44100:duration=60\" "
                          "-ac 2 -c:a libmp3lame -b:a 128k \"" + path.string() + "\"";
        if (std::system(cmd.c_str()) != 0) return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    return std::make_shared<const std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                             std::istreambuf_iterator<char>());
}

void BM_DecodeOneMinuteMp3(benchmark::State& state) {
    auto bytes = OneMinuteMp3();
    if (!bytes || bytes->empty()) {
        state.SkipWithError("no ffmpeg to make the input");
        return;
    }
    // Room for 8192 frames of two interleaved channels, which is why Read below is given 8192 and
    // not the buffer's size.
    std::vector<float> buffer(8192 * 2);
    for (auto _ : state) {
        // A new decoder for each pass, because the previous one has been read to its end. Opening
        // it is part of the measured time.
        auto mp3 = Engine::Mp3Decoder::OpenMemory(bytes);
        if (!mp3) {
            state.SkipWithError("decoder refused the input");
            return;
        }
        std::int64_t frames = 0;
        // Stops at the first result of zero or less. One minute is 2,646,000 frames, so this takes
        // at least 323 reads.
        for (int got; (got = (*mp3)->Read(buffer.data(), 8192)) > 0;) frames += got;
        benchmark::DoNotOptimize(frames);
    }
}
BENCHMARK(BM_DecodeOneMinuteMp3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
