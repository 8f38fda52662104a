#pragma once
// Value types shared by the game-data records.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Json.h"
#include "Render/Structs/OptStr.h"

namespace Render {


// Lists and maps of a record are shared by every copy of the record; null means absent.
template <class T>
using List = std::shared_ptr<std::vector<T>>;
template <class T>
using Map = std::shared_ptr<nlohmann::ordered_map<std::string, T>>;
// A map from name to JSON value: a shared JSON object, null when absent.
using JsonMap = std::shared_ptr<Engine::Json>;

template <class T>
List<T> MakeList(std::vector<T> items = {}) {
    return std::make_shared<std::vector<T>>(std::move(items));
}
template <class T>
Map<T> MakeMap() {
    return std::make_shared<nlohmann::ordered_map<std::string, T>>();
}
inline JsonMap MakeJsonMap(Engine::Json object = Engine::Json::object()) {
    return std::make_shared<Engine::Json>(std::move(object));
}

// Null, empty or only white space.
bool IsBlank(const OptStr& text);
bool IsBlank(std::string_view text);
inline bool IsBlank(const std::string& text) { return IsBlank(std::string_view(text)); }

// A flag held as text: true when absent; otherwise "true"/"false" in any letter case with white
// space around it allowed; any other text is false.
bool FlagOrTrue(const OptStr& text);

}  // namespace Render
