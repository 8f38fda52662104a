// One steady frame of the player on a mounted scene with 20 elements (10 images, 10 texts) waiting
// for a click: input, App.Update, the scene's per-frame stages, tweens; headless, nothing drawn.
// Target: under 1 ms CPU.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <zip.h>

#include "benchmarks/PlayerBench.h"

namespace {

// Builds one scene with images and texts in turn. The images stand in a row, left edges from 100
// to 1540 with gaps of 10; the texts are stacked below, tops from 300 to 930 in steps of 70.
std::string GameJson() {
    Engine::Json elements = Engine::Json::array();
    for (int i = 0; i < 10; i++) {
        elements.push_back({{"_cid", "img" + std::to_string(i)}, {"type", "img"}, {"url", ""},
                            {"style", {{"left", std::to_string(100 + i * 160)}, {"top", "100"},
                                       {"width", "150"}, {"height", "150"}}}});
        elements.push_back({{"_cid", "text" + std::to_string(i)}, {"type", "text"},
                            {"text", "A line of story text " + std::to_string(i)},
                            {"style", {{"left", "100"}, {"top", std::to_string(300 + i * 70)},
                                       {"width", "1600"}, {"height", "60"}, {"fontSize", "32"}}}});
    }
    Engine::Json game = {
        {"app", {{"uuid", "bench-frame"}, {"name", "Bench"}, {"default_lang", "en"}}},
        {"scenes", Engine::Json::array({{{"uuid", "s1"}, {"type", "default"}, {"seq", 0}, {"elements", elements}}})}};
    return game.dump();
}

// A content folder of its own: the installed one with a bundle of the game above.
std::string MakeContent() {
    const char* env = std::getenv("KORV_CONTENT_DIR");
    const std::filesystem::path from = env ? env : "content";
    // The process id keeps two benchmark processes from sharing a folder.
    const auto dir = std::filesystem::temp_directory_path() / ("korvanta-bench-content-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, so the copy starts from
    // nothing.
    std::filesystem::remove_all(dir);
    std::filesystem::copy(from, dir, std::filesystem::copy_options::recursive);
    // The copied bundle goes first, so the archive opened below holds game.json as its only entry.
    std::filesystem::remove(dir / "android.ab");
    int err = 0;
    zip_t* zip = zip_open((dir / "android.ab").string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // libzip does not copy this buffer and reads it only when zip_close writes the archive, so the
    // text must outlive that call. The final 0 passed to zip_source_buffer tells the library not
    // to free it.
    static const std::string text = GameJson();
    zip_source_t* src = zip_source_buffer(zip, text.data(), text.size(), 0);
    // Once added, the source belongs to the archive and must not be freed here.
    zip_file_add(zip, "Assets/AssetBundleResources/game.json", src, ZIP_FL_ENC_UTF_8);
    zip_close(zip);
    return dir.string();
}

void BM_PlayerSteadyFrame20Elements(benchmark::State& state) {
    const std::string content = MakeContent();
    {
        // The inner block destroys the player before its content folder is removed.
        PlayerBench::Player player(content);
        if (!player.StartAndMount()) {
            state.SkipWithError("the scene did not mount");
            return;
        }
        // Thirty untimed frames run first, so work left over from mounting falls outside the
        // measurement.
        for (int i = 0; i < 30; i++) player.Frame();
        for (auto _ : state) player.Frame();
    }
    std::filesystem::remove_all(content);
}
BENCHMARK(BM_PlayerSteadyFrame20Elements)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
