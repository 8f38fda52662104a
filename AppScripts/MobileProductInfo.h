#pragma once
// The official edition of one store entry, taken from a store list of the platform API.
#include <string>

#include "Engine/Core/Json.h"

namespace AppScripts {

struct MobileProductInfo {
    std::string type;
    Engine::Json store;
    long long id = 0;
    std::string uuid;
    std::string name;
    std::string cover;
    std::string gameJsonPath;

    MobileProductInfo() = default;
    // Entry `index` of `stores` (a "data.findStore.list"); pictures and the game document are
    // addresses under `cdnBaseUrl`. An index outside the list is std::out_of_range.
    MobileProductInfo(const Engine::Json& stores, std::size_t index, const std::string& cdnBaseUrl);
};

}  // namespace AppScripts
