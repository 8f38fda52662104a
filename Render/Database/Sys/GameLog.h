#pragma once
// Table "game_log" of the system database: the story's history, at most 100 rows.
#include "Render/Database/DataAccessObject.h"

namespace Render::Sys {

class GameLog : public Database::DataAccessObject {
public:
    static constexpr std::size_t kMaxRows = 100;

    GameLog();
    // Drops the oldest rows so that the table keeps at most 100 with the new one, then inserts.
    Engine::Json InsertOne(Engine::Json row) override;
};

}  // namespace Render::Sys
