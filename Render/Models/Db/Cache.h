#pragma once
// What the next save slot holds: the current scene, its snapshot and the saved tables.
#include <string>

#include "Engine/Core/Json.h"

namespace Render {

struct CacheApp {
    Engine::Json db = Engine::Json::object();      // table name to rows
    Engine::Json game_log = Engine::Json::array();  // rows
};

struct Cache {
    std::string currentSceneUuid;
    std::string snapshot;
    std::string key;
    CacheApp app;
    Engine::Json sounds = Engine::Json::array();
};

}  // namespace Render
