#include "Render/Structs/GameApp.h"

#include "Render/Structs/Job.h"

namespace Render {

const Fields::Table<AppPlugin>& AppPlugin::Fields() {
    using namespace Fields;
    static const Table<AppPlugin> table{F<&AppPlugin::id>("id")};
    return table;
}

const Fields::Table<GameApp>& GameApp::Fields() {
    using namespace Fields;
    using A = GameApp;
    static const Table<A> table{
        F<&A::uuid>("uuid"),
        F<&A::name>("name"),
        F<&A::default_lang>("default_lang"),
        F<&A::theme>("theme"),
        F<&A::templateName>("template"),
        F<&A::plugins>("plugins"),
        F<&A::packs>("packs"),
        F<&A::meta>("meta"),
        F<&A::created_at>("created_at"),
        F<&A::updated_at>("updated_at"),
    };
    return table;
}

}  // namespace Render
