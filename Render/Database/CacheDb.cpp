/*
 * Keeps database content in a map by name: Select hands out copies, while Find points into the map
 * itself.
 */
#include "Render/Database/CacheDb.h"

namespace Render::Database {

std::optional<Engine::Json> CacheDb::Select(const std::string& query) {
    if (const auto* found = Find(query)) return *found;
    return std::nullopt;
}

void CacheDb::Insert(const std::string& query, const Engine::Json& data) { cache_.try_emplace(query, data); }

// Replaces the whole content under the name, without merging tables, and adds the name when it is
// new.
void CacheDb::Update(const std::string& query, const Engine::Json& data) { cache_[query] = data; }

// An unknown name is ignored.
void CacheDb::Delete(const std::string& query) { cache_.erase(query); }

void CacheDb::Destroy() { cache_.clear(); }

const Engine::Json* CacheDb::Find(const std::string& query) const {
    auto it = cache_.find(query);
    return it == cache_.end() ? nullptr : &it->second;
}

Engine::Json* CacheDb::Find(const std::string& query) {
    auto it = cache_.find(query);
    return it == cache_.end() ? nullptr : &it->second;
}

}  // namespace Render::Database
