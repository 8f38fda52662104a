/*
 * Turns one entry of a store list into a flat record: a bounds test throws before anything is
 * read, then missing texts become empty and content addresses are joined from the base and the
 * entry's paths.
 */
#include "AppScripts/MobileProductInfo.h"

#include <stdexcept>

#include "Render/Utils/JSON.h"

namespace AppScripts {

namespace {

std::string TextAt(const Engine::Json& o, std::string_view path) {
    auto v = Render::JSON::Get(o, path);
    return v ? Render::JSON::ToText(*v) : std::string();
}

}  // namespace

MobileProductInfo::MobileProductInfo(const Engine::Json& stores, std::size_t index, const std::string& cdnBaseUrl) {
    if (!stores.is_array() || index >= stores.size()) throw std::out_of_range("store index out of range");
    type = "official_app";
    store = stores[index];
    auto idValue = Render::JSON::Get(store, "id");
    // An absent or non-integer id becomes 0.
    id = idValue && idValue->is_number_integer() ? idValue->get<long long>() : 0;
    uuid = TextAt(store, "uuid");
    name = TextAt(store, "store_info[0].name");
    cover = cdnBaseUrl + "/" + TextAt(store, "store_info[0].data.cover");
    // Needs `type` set above: it looks up "game_pack.official_app.web".
    gameJsonPath = cdnBaseUrl + "/" + TextAt(store, "game_pack." + type + ".web") + "/game.json";
}

}  // namespace AppScripts
