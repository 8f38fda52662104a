// The game log over a history of 10,000 rows (a database file of another program; the player keeps
// 100) on a mounted scene, headless: showing it (building the element, its first render) and one
// steady frame of the player while it is shown. Targets: the show well under 50 ms; the frame as
// with ten rows.
#include <benchmark/benchmark.h>

#include "Render/Components/GameObjects/ZoGameLog.h"
#include "Render/Database/LocalDb.h"
#include "Render/Structs/FieldTable.h"
#include "benchmarks/PlayerBench.h"

namespace {

Render::Element LogRecord(int rows) {
    return Render::FromJson<Render::Element>(Engine::Json::parse(
        R"({"_cid": "log", "type": "gameLog", "x": "960", "y": "540", "gameLogFirst": ")" + std::to_string(rows) +
        R"(", "gameLogOrder": "desc", "titleStyle": {"fontSize": "30"}, "contentStyle": {"fontSize": "24"},
            "style": {"width": "1200", "height": "800"}})"));
}

// The history rows: a name and a line of story text that wraps.
void FillHistory(int rows) {
    auto& table = Render::Database::LocalDb::Table("sys", "game_log");
    table.clear();
    for (int i = 1; i <= rows; i++)
        table.push_back({{"id", i}, {"uuid", "s1"}, {"title", "Speaker " + std::to_string(i % 7)},
                         {"content", "Line " + std::to_string(i) + " of the story, long enough to take two lines "
                                     "of the log's width when it is laid out at this size of text."}});
}

// The player on its first scene with `rows` history rows; false (the run skipped) when it never mounts.
bool Start(PlayerBench::Player& player, benchmark::State& state, int rows) {
    if (!player.StartAndMount()) {
        state.SkipWithError("the scene did not mount");
        return false;
    }
    FillHistory(rows);
    return true;
}

void BM_GameLogShow(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    PlayerBench::Player player;
    if (!Start(player, state, rows)) return;
    Render::ZoScene* scene = Render::RenderScene::app->sceneCanvas.get();
    for (auto _ : state) {
        auto log = scene->AddGameObject(LogRecord(rows));
        benchmark::DoNotOptimize(log);
        state.PauseTiming();
        scene->Elements->RemoveElement(log);
        log->Destroy();
        player.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameLogShow)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_GameLogSteadyFrame(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    PlayerBench::Player player;
    if (!Start(player, state, rows)) return;
    auto log = Render::RenderScene::app->sceneCanvas->AddGameObject(LogRecord(rows));
    for (int i = 0; i < 30; i++) player.Frame();
    for (auto _ : state) player.Frame();
}
BENCHMARK(BM_GameLogSteadyFrame)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
