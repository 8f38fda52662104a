/*
 * Compares and reads JSON rows. Matches and Id check for an object before they look up a field, so
 * a value of another kind gives false or nullopt.
 */
#include "Render/Database/Rows.h"

#include <climits>

#include "Engine/Core/Invariant.h"
#include "Render/Structs/RecordTypes.h"
#include "Render/Utils/JSON.h"

namespace Render::Database::Rows {

bool Matches(const Engine::Json& row, const Engine::Json& conditions) {
    if (!row.is_object() || !conditions.is_object() || conditions.empty()) return false;
    for (const auto& [name, value] : conditions.items()) {
        auto it = row.find(name);
        if (it == row.end() || !JSON::DeepEquals(*it, value)) return false;
    }
    return true;
}

std::optional<int> Id(const Engine::Json& row) {
    if (!row.is_object()) return std::nullopt;
    auto it = row.find("id");
    if (it == row.end()) return std::nullopt;
    auto v = Engine::Invariant::ParseInt(JSON::ToText(*it));
    // The range is tested before the cast, which would otherwise narrow the number: 2147483648
    // gives 0, not a negative id.
    if (!v || *v < INT_MIN || *v > INT_MAX) return 0;
    return static_cast<int>(*v);
}

bool Bool(const Engine::Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    return value.is_string() && FlagOrTrue(value.get<std::string>());
}

}  // namespace Render::Database::Rows
