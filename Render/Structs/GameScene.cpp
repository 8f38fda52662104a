#include "Render/Structs/GameScene.h"

namespace Render {

const Fields::Table<GameScene>& GameScene::Fields() {
    using namespace Fields;
    using S = GameScene;
    static const Table<S> table{
        F<&S::id>("id"),
        F<&S::uuid>("uuid"),
        F<&S::name>("name"),
        F<&S::type>("type"),
        F<&S::seq>("seq"),
        F<&S::parent_uuid>("parent_uuid"),
        F<&S::parent_type>("parent_type"),
        F<&S::templateName>("template"),
        F<&S::layout>("layout"),
        F<&S::theme>("theme"),
        F<&S::elements>("elements"),
        F<&S::watch>("watch"),
        F<&S::before_create>("before_create"),
        F<&S::created>("created"),
        F<&S::created_bind>("created_bind"),
        F<&S::before_mount>("before_mount"),
        F<&S::mounted>("mounted"),
        F<&S::before_update>("before_update"),
        F<&S::updated>("updated"),
        F<&S::before_destroy>("before_destroy"),
        F<&S::destroyed>("destroyed"),
        F<&S::tags>("tags"),
        F<&S::effects>("effects"),
        F<&S::thumbUrl>("thumbUrl"),
        F<&S::props>("props"),
    };
    return table;
}

}  // namespace Render
