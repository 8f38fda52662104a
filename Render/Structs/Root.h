#pragma once
// The whole game data of one story, read from game.json.
#include "Render/Structs/AppMaterial.h"
#include "Render/Structs/DbSchema.h"
#include "Render/Structs/GameApp.h"
#include "Render/Structs/GameScene.h"
#include "Render/Structs/GameStore.h"

namespace Render {

struct Root {
    GameApp app;
    List<GameScene> scenes;
    List<GameScene> cg;  // entry n (from 1) is CG number n
    List<Component> components;
    Map<DbSchema> db;  // table name to schema
    List<GameScene> plugins;
    List<AppMaterial> appMaterials;
    GameStore store;
    OptStr dataVersion;

    // Parses game.json text; throws GameDataError (or a JSON parse error) for a bad document.
    static Root Parse(std::string_view jsonText);

    static const Fields::Table<Root>& Fields();
};

}  // namespace Render
