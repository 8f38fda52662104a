#include "Render/Structs/GameStore.h"

namespace Render {

const Fields::Table<GameStore>& GameStore::Fields() {
    using namespace Fields;
    static const Table<GameStore> table{
        F<&GameStore::id>("id"),
        F<&GameStore::uuid>("uuid"),
        F<&GameStore::game_pack_type>("game_pack_type"),
    };
    return table;
}

}  // namespace Render
