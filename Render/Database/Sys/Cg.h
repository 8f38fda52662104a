#pragma once
// Table "cg" of the system database: one row per CG of the gallery, with its "unlock" flag.
#include "Render/Database/DataAccessObject.h"

namespace Render::Sys {

class Cg : public Database::DataAccessObject {
public:
    Cg();
    // Updates the matching row (new "updated_at"), or appends the row with "created_at".
    std::optional<Engine::Json> UpdateOrCreateOne(const Engine::Json& condition, Engine::Json row) override;
    bool CanCreate() const override { return true; }
    // True for every CG while the env row has cg 1; otherwise the row's "unlock".
    bool IsUnlock(int id);
    void Reset();
};

}  // namespace Render::Sys
