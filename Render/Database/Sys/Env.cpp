#include "Render/Database/Sys/Env.h"

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Invariant.h"
#include "Render/Models/Game.h"

namespace Render::Sys {

Env::Env() : DataAccessObject("env") { dbName = "sys"; }

double Env::InitialVolume(const OptStr& text) {
    if (IsBlank(text)) return 0.6;
    return Engine::Invariant::ParseDouble(*text).value_or(0.0);
}

std::optional<Engine::Json> Env::UpdateOrCreateOne(const Engine::Json& condition, Engine::Json row) {
    if (!row.is_object()) row = Engine::Json::object();
    auto now = Engine::DateTime::Now().ToIso8601();
    if (auto i = IndexOf(View(), condition)) {
        row["updated_at"] = now;
        return UpdateAt(*i, row);
    }
    row["created_at"] = now;
    const auto& volumes = Game::staticData.app.meta.render.initSysVolume;
    const std::pair<const char*, Engine::Json> defaults[] = {
        {"cg", 0},
        {"music", InitialVolume(volumes.music)},
        {"sound", InitialVolume(volumes.sound)},
        {"voice", InitialVolume(volumes.voice)},
        {"video", InitialVolume(volumes.video)},
        {"resolutionType", 1},
        {"resolutionWidth", 1920},
        {"resolutionHeight", 1080},
        {"autoplay", 0},
        {"autoplayDelay", 1000},
    };
    for (const auto& [name, value] : defaults)
        if (!row.contains(name)) row[name] = value;
    return Append(std::move(row));
}

}  // namespace Render::Sys
