#pragma once
// A store whose work is synchronous, main thread only: its awaitable forms run at once on the
// calling thread and return complete tasks (a failure is the task's exception).
#include "Render/Database/IDatabase.h"
#include "Render/Database/IDatabaseAsync.h"

namespace Render::Database {

class SyncDatabase : public IDatabase, public IDatabaseAsync {
public:
    Engine::Task<std::optional<Engine::Json>> SelectAsync(const std::string& query) override;
    Engine::Task<void> InsertAsync(const std::string& query, const Engine::Json& data) override;
    Engine::Task<void> UpdateAsync(const std::string& query, const Engine::Json& data) override;
    Engine::Task<void> DeleteAsync(const std::string& query) override;
};

}  // namespace Render::Database
