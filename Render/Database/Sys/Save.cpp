#include "Render/Database/Sys/Save.h"

#include "Engine/Core/DateTime.h"
#include "Render/Utils/JSON.h"

namespace Render::Sys {

Save::Save() : DataAccessObject("save") { dbName = "sys"; }

std::optional<std::size_t> Save::IndexById(const Engine::Json& rows, int id) const {
    const auto key = std::to_string(id);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto it = rows[i].find("key");
        if (it != rows[i].end() && JSON::ToText(*it) == key) return i;
    }
    return std::nullopt;
}

std::optional<Engine::Json> Save::UpdateOrCreateOne(const Engine::Json& condition, Engine::Json row) {
    if (!row.is_object()) row = Engine::Json::object();
    auto now = Engine::DateTime::Now().ToIso8601();
    if (auto i = IndexOf(View(), condition)) {
        row["updated_at"] = now;
        return UpdateAt(*i, row);
    }
    row["created_at"] = now;
    row["updated_at"] = now;
    return Append(std::move(row));
}

void Save::Clear() { Set(Engine::Json::array()); }

}  // namespace Render::Sys
