/*
 * Caps the history by trimming the front of the table before an insert.
 */
#include "Render/Database/Sys/GameLog.h"

#include "Render/Database/LocalDb.h"

namespace Render::Sys {

GameLog::GameLog() : DataAccessObject("game_log") { dbName = "sys"; }

Engine::Json GameLog::InsertOne(Engine::Json row) {
    if (View().size() >= kMaxRows) {
        auto& rows = Database::LocalDb::Table(dbName, tableName);
        // At 100 rows, 100 - 99 = 1 row goes; a table of 130 would lose 31.
        rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(rows.size() - (kMaxRows - 1)));
    }
    return DataAccessObject::InsertOne(std::move(row));
}

}  // namespace Render::Sys
