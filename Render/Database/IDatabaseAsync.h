/*
 * Declares the select, insert, update and delete calls of a named database store as tasks to
 * await.
 */
#pragma once
// The awaitable form of IDatabase.
#include <optional>
#include <string>

#include "Engine/Core/Json.h"
#include "Engine/Core/Task.h"

namespace Render::Database {

class IDatabaseAsync {
public:
    virtual ~IDatabaseAsync() = default;
    // The name is passed by reference, so it must outlive the task if an implementation suspends
    // before reading it.
    virtual Engine::Task<std::optional<Engine::Json>> SelectAsync(const std::string& query) = 0;
    virtual Engine::Task<void> InsertAsync(const std::string& query, const Engine::Json& data) = 0;
    virtual Engine::Task<void> UpdateAsync(const std::string& query, const Engine::Json& data) = 0;
    virtual Engine::Task<void> DeleteAsync(const std::string& query) = 0;
};

}  // namespace Render::Database
