/*
 * Creates and updates the settings row, filling a new one with defaults that come partly from the
 * game data and partly from constants.
 */
#include "Render/Database/Sys/Env.h"

#include "Engine/Core/Invariant.h"
#include "Render/Models/Game.h"

namespace Render::Sys {

Env::Env() : DataAccessObject("env") { dbName = "sys"; }

double Env::InitialVolume(const OptStr& text) {
    // The blank test comes first because the next line dereferences the text.
    if (IsBlank(text)) return 0.6;
    return Engine::Invariant::ParseDouble(*text).value_or(0.0);
}

std::optional<Engine::Json> Env::UpdateOrCreateOne(const Engine::Json& condition, Engine::Json row) {
    // This step is for an appended row only; an update leaves absent settings absent.
    return DatedUpsert(condition, std::move(row), false, [](Engine::Json& created) {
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
        // Fields given by the caller win: a row with "music" 0.3 keeps it and gets the other nine.
        for (const auto& [name, value] : defaults)
            if (!created.contains(name)) created[name] = value;
    });
}

}  // namespace Render::Sys
