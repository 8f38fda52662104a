/*
 * Identifies rows by their "key" field instead of an "id", by overriding the index lookup.
 */
#include "Render/Database/Sys/Save.h"

#include "Render/Utils/JSON.h"

namespace Render::Sys {

Save::Save() : DataAccessObject("save") { dbName = "sys"; }

std::optional<std::size_t> Save::IndexById(const Engine::Json& rows, int id) const {
    const auto key = std::to_string(id);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto it = rows[i].find("key");
        // Text is compared, so id 3 finds "3" but not "03"; the first match wins.
        if (it != rows[i].end() && JSON::ToText(*it) == key) return i;
    }
    return std::nullopt;
}

std::optional<Engine::Json> Save::UpdateOrCreateOne(const Engine::Json& condition, Engine::Json row) {
    return DatedUpsert(condition, std::move(row), true);
}

void Save::Clear() { Set(Engine::Json::array()); }

}  // namespace Render::Sys
