/*
 * Keeps the "unlock" flags of the table and answers whether an entry is open, with a field of the
 * env row able to override them.
 */
#include "Render/Database/Sys/Cg.h"

#include "Engine/Core/Invariant.h"
#include "Render/Database/LocalDb.h"
#include "Render/Database/Rows.h"
#include "Render/Database/Sys/Env.h"
#include "Render/Utils/JSON.h"

namespace Render::Sys {

Cg::Cg() : DataAccessObject("cg") { dbName = "sys"; }

std::optional<Engine::Json> Cg::UpdateOrCreateOne(const Engine::Json& condition, Engine::Json row) {
    return DatedUpsert(condition, std::move(row), false);
}

bool Cg::IsUnlock(int id) {
    if (auto env = Env().FindOne({{"id", 1}})) {
        auto cg = env->find("cg");
        // Any value but 1, like a missing env row or field, falls through to the entry's own flag.
        if (cg != env->end() && Engine::Invariant::ParseInt(JSON::ToText(*cg)) == 1) return true;
    }
    auto row = FindById(id);
    if (!row) return false;
    auto unlock = row->find("unlock");
    return unlock != row->end() && Database::Rows::Bool(*unlock);
}

void Cg::Reset() {
    auto& rows = Database::LocalDb::Table(dbName, tableName);
    // Changes the rows in place through the reference, and adds the field to a row that lacks it.
    for (auto& row : rows) row["unlock"] = false;
}

}  // namespace Render::Sys
