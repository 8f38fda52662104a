#pragma once
// Table "env" of the system database: row 1 holds the player settings.
#include "Render/Database/DataAccessObject.h"
#include "Render/Structs/RecordTypes.h"

namespace Render::Sys {

class Env : public Database::DataAccessObject {
public:
    Env();
    // Updates the matching row (new "updated_at"), or appends the row with "created_at" and the
    // defaults for every setting it does not hold.
    std::optional<Engine::Json> UpdateOrCreateOne(const Engine::Json& condition, Engine::Json row) override;
    bool CanCreate() const override { return true; }

    // A channel volume of the game data as a number: 0.6 for a blank text, 0 for a text that is
    // not a number.
    static double InitialVolume(const OptStr& text);
};

}  // namespace Render::Sys
