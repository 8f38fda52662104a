#pragma once
// A store of named databases. The query is a database name; the data is database content, an
// object of table name to a list of row objects.
#include <optional>
#include <string>

#include "Engine/Core/Json.h"

namespace Render::Database {

class IDatabase {
public:
    virtual ~IDatabase() = default;
    virtual std::optional<Engine::Json> Select(const std::string& query) = 0;
    virtual void Insert(const std::string& query, const Engine::Json& data) = 0;
    virtual void Update(const std::string& query, const Engine::Json& data) = 0;
    virtual void Delete(const std::string& query) = 0;
    virtual void Destroy() = 0;
};

}  // namespace Render::Database
