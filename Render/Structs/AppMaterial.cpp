/*
 * Ties the members of the material structs to the key names under which generic field code finds
 * them. Each table is a local static, built on the first call and shared afterwards.
 */
#include "Render/Structs/AppMaterial.h"

namespace Render {

const Fields::Table<Skeleton>& Skeleton::Fields() {
    using namespace Fields;
    using S = Skeleton;
    // The strings are the keys of the stored data: a member can be renamed freely, but changing a
    // string stops existing data from matching.
    static const Table<S> table{
        F<&S::hash>("hash"), F<&S::spine>("spine"),  F<&S::x>("x"),
        F<&S::y>("y"),       F<&S::width>("width"), F<&S::height>("height"),
    };
    return table;
}

const Fields::Table<AppMaterialUploadMetaFile>& AppMaterialUploadMetaFile::Fields() {
    using namespace Fields;
    static const Table<AppMaterialUploadMetaFile> table{F<&AppMaterialUploadMetaFile::path>("path")};
    return table;
}

const Fields::Table<AppMaterialUploadMeta>& AppMaterialUploadMeta::Fields() {
    using namespace Fields;
    using M = AppMaterialUploadMeta;
    // Skeleton, config and files are structured values themselves, so their own keys are not
    // listed at this level.
    static const Table<M> table{
        F<&M::configType>("configType"), F<&M::config>("config"),     F<&M::animations>("animations"),
        F<&M::skins>("skins"),           F<&M::skeleton>("skeleton"), F<&M::files>("files"),
    };
    return table;
}

const Fields::Table<AppMaterialUpload>& AppMaterialUpload::Fields() {
    using namespace Fields;
    static const Table<AppMaterialUpload> table{
        F<&AppMaterialUpload::path>("path"),
        F<&AppMaterialUpload::meta>("meta"),
    };
    return table;
}

const Fields::Table<AppMaterial>& AppMaterial::Fields() {
    using namespace Fields;
    static const Table<AppMaterial> table{F<&AppMaterial::upload>("upload")};
    return table;
}

}  // namespace Render
