#pragma once
// Table "save" of the system database: the save slots, found by their "key" text.
#include "Render/Database/DataAccessObject.h"

namespace Render::Sys {

class Save : public Database::DataAccessObject {
public:
    Save();
    // Updates the matching slot (new "updated_at"), or appends the row with both dates.
    std::optional<Engine::Json> UpdateOrCreateOne(const Engine::Json& condition, Engine::Json row) override;
    void Clear();

protected:
    // FindById finds the slot whose "key" text is the decimal text of `id`.
    std::optional<std::size_t> IndexById(const Engine::Json& rows, int id) const override;
};

}  // namespace Render::Sys
