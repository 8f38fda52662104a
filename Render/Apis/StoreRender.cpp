/*
 * Ties the store configuration records to their JSON member names through static field tables and
 * reads a reply into them, so that an unreadable configuration ends as an error line and an empty
 * record.
 */
#include "Render/Apis/StoreRender.h"

#include "Render/Utils/LogLog.h"

namespace Render {

// Built once, at the first call; each name must match the member's key in the reply.
const Fields::Table<StoreRenderPlatform>& StoreRenderPlatform::Fields() {
    using namespace Fields;
    static const Table<StoreRenderPlatform> table{
        F<&StoreRenderPlatform::platform>("platform"),
        F<&StoreRenderPlatform::supportLanguages>("supportLanguages"),
    };
    return table;
}

const Fields::Table<RenderAdvertisementPlatform>& RenderAdvertisementPlatform::Fields() {
    using namespace Fields;
    static const Table<RenderAdvertisementPlatform> table{
        F<&RenderAdvertisementPlatform::platform>("platform"),
        F<&RenderAdvertisementPlatform::supportLanguages>("supportLanguages"),
        F<&RenderAdvertisementPlatform::scene>("scene"),
    };
    return table;
}

const Fields::Table<StoreRender>& StoreRender::Fields() {
    using namespace Fields;
    static const Table<StoreRender> table{
        F<&StoreRender::sign>("sign"),
        F<&StoreRender::advertisement>("advertisement"),
    };
    return table;
}

StoreRender StoreRender::Read(const Engine::Json& json) {
    // The empty object GetStoreConfig gives on failure passes this test and reads as a record
    // without tables.
    if (!json.is_object()) return {};
    try {
        return FromJson<StoreRender>(json);
    } catch (const GameDataError& e) {
        LogLog::Error(std::string("Unreadable store configuration at ") + e.Path() + ": " + e.Problem());
        // Members read before the failure are dropped too.
        return {};
    }
}

}  // namespace Render
