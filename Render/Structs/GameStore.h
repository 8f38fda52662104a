#pragma once
// The store record of a story (key "store"); also available as Game::Store.
#include "Render/Structs/FieldTable.h"

namespace Render {

struct GameStore {
    int id = 0;  // the store id of the story
    OptStr uuid;
    OptStr game_pack_type;

    static const Fields::Table<GameStore>& Fields();
};

}  // namespace Render
