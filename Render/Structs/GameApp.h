#pragma once
// The story itself (key "app"); also available as Game::App.
#include "Render/Structs/AppMeta.h"
#include "Render/Structs/AppPack.h"

namespace Render {

struct AppPlugin {
    OptStr id;  // id of a plugin scene

    static const Fields::Table<AppPlugin>& Fields();
};

struct GameApp {
    OptStr uuid;  // names the story's database files
    OptStr name;
    OptStr default_lang;
    OptStr theme;
    OptStr templateName;  // key "template"
    List<AppPlugin> plugins;
    List<AppPack> packs;
    AppMeta meta;
    OptStr created_at;
    OptStr updated_at;

    static const Fields::Table<GameApp>& Fields();
};

}  // namespace Render
