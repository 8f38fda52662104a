// Template evaluation cost: a formula template with one placeholder, parsed and evaluated each time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Engine/IO/Files.h"
#include "Render/Database/LocalDb.h"
#include "Render/Models/Db/Db.h"
#include "Render/Models/Game.h"
#include "Render/Models/TypeString.h"

namespace {

// The value comes from the params object passed with the call. With score 7 the formula is
// ROUND(7*1.5,1), which is 10.5.
void BM_FormulaFromParameter(benchmark::State& state) {
    Engine::Json params = {{"score", 7}};
    for (auto _ : state) benchmark::DoNotOptimize(Render::TypeString::Stringlize("=ROUND(${score}*1.5,1)", &params));
}
BENCHMARK(BM_FormulaFromParameter);

// Same formula as above, but no params are passed, so score has to come from the installed story
// data, whose default row holds 7. The whole setup stays outside the timed loop.
void BM_FormulaFromStoryVariable(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "korv-bench-stringlize";
    Engine::Files::SetDataPath(dir.string());
    Render::Database::LocalDb::Init("bench");
    Render::Game::staticData = Render::Root::Parse(R"({"app": {"uuid": "bench"}, "db": {"base": {
        "items": {"properties": {"score": {"type": "integer"}}}, "default": [{"id": 1, "score": 7}]}}})");
    // Must follow the assignment to staticData, whose db part it installs.
    Render::Db::Install(Render::Game::staticData.db, true);
    for (auto _ : state) benchmark::DoNotOptimize(Render::TypeString::Stringlize("=ROUND(${score}*1.5,1)"));
    // The database is closed down before the folder under it is deleted.
    Render::Database::LocalDb::Singleton().Destroy();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FormulaFromStoryVariable);

// Plain text around one placeholder, with no arithmetic; set against BM_FormulaFromParameter it
// shows what evaluating a formula adds.
void BM_SubstitutionTemplate(benchmark::State& state) {
    Engine::Json params = {{"name", "Ann"}};
    for (auto _ : state) benchmark::DoNotOptimize(Render::TypeString::Stringlize("$Hello ${name}!", &params));
}
BENCHMARK(BM_SubstitutionTemplate);

}  // namespace

BENCHMARK_MAIN();
