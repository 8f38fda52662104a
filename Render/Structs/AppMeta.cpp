/*
 * Ties the app's language, logo and render settings to their key names, one shared table per
 * struct. The render settings nest further structs, which bring their own tables.
 */
#include "Render/Structs/AppMeta.h"

namespace Render {

const Fields::Table<AppMetaLangConfig>& AppMetaLangConfig::Fields() {
    using namespace Fields;
    using L = AppMetaLangConfig;
    // One key differs from its member: shortName is stored as "short", a reserved word in C++ that
    // cannot name a member.
    static const Table<L> table{
        F<&L::code>("code"),   F<&L::desc>("desc"),     F<&L::shortName>("short"),
        F<&L::title>("title"), F<&L::status>("status"),
    };
    return table;
}

const Fields::Table<AppMetaRenderTextOffset>& AppMetaRenderTextOffset::Fields() {
    using namespace Fields;
    static const Table<AppMetaRenderTextOffset> table{
        F<&AppMetaRenderTextOffset::left>("left"),
        F<&AppMetaRenderTextOffset::top>("top"),
    };
    return table;
}

const Fields::Table<AppMetaRenderInitSysVolume>& AppMetaRenderInitSysVolume::Fields() {
    using namespace Fields;
    using V = AppMetaRenderInitSysVolume;
    // Each of the four volumes has its own default, given as text, so setting only the music
    // leaves the other three at "0.6".
    static const Table<V> table{
        F<&V::music>("music").WithDefault("0.6"),
        F<&V::sound>("sound").WithDefault("0.6"),
        F<&V::voice>("voice").WithDefault("0.6"),
        F<&V::video>("video").WithDefault("0.6"),
    };
    return table;
}

const Fields::Table<AppMetaRender>& AppMetaRender::Fields() {
    using namespace Fields;
    static const Table<AppMetaRender> table{
        F<&AppMetaRender::initSysVolume>("initSysVolume"),
        F<&AppMetaRender::textOffset>("textOffset"),
    };
    return table;
}

const Fields::Table<AppMeta>& AppMeta::Fields() {
    using namespace Fields;
    // Describes the top level; initSysVolume and textOffset are reached through render.
    static const Table<AppMeta> table{
        F<&AppMeta::languages>("languages"), F<&AppMeta::langConfigList>("langConfigList"),
        F<&AppMeta::logo>("logo"),           F<&AppMeta::render>("render"),
        F<&AppMeta::t>("t"),
    };
    return table;
}

}  // namespace Render
