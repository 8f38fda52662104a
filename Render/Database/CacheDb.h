#pragma once
// Database content kept in memory by database name.
#include <map>

#include "Render/Database/SyncDatabase.h"

namespace Render::Database {

class CacheDb : public SyncDatabase {
public:
    std::optional<Engine::Json> Select(const std::string& query) override;
    // Keeps the data only when the name holds nothing yet.
    void Insert(const std::string& query, const Engine::Json& data) override;
    void Update(const std::string& query, const Engine::Json& data) override;
    void Delete(const std::string& query) override;
    void Destroy() override;

    // The content kept under the name, without a copy; null when there is none. Valid until the
    // next change of this cache.
    const Engine::Json* Find(const std::string& query) const;
    Engine::Json* Find(const std::string& query);

private:
    std::map<std::string, Engine::Json> cache_;
};

}  // namespace Render::Database
