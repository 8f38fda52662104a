/*
 * Implements the awaitable calls by running Select, Insert, Update and Delete directly inside
 * coroutines.
 */
#include "Render/Database/SyncDatabase.h"

namespace Render::Database {

Engine::Task<std::optional<Engine::Json>> SyncDatabase::SelectAsync(const std::string& query) {
    co_return Select(query);
}

Engine::Task<void> SyncDatabase::InsertAsync(const std::string& query, const Engine::Json& data) {
    Insert(query, data);
    // Makes this function a coroutine, so an exception from Insert ends up in the task.
    co_return;
}

Engine::Task<void> SyncDatabase::UpdateAsync(const std::string& query, const Engine::Json& data) {
    Update(query, data);
    co_return;
}

Engine::Task<void> SyncDatabase::DeleteAsync(const std::string& query) {
    Delete(query);
    co_return;
}

}  // namespace Render::Database
