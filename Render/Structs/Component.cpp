#include "Render/Structs/Component.h"

#include "Render/Structs/Element.h"
#include "Render/Structs/Job.h"

namespace Render {

const Fields::Table<ComponentData>& ComponentData::Fields() {
    using namespace Fields;
    static const Table<ComponentData> table{F<&ComponentData::jobs>("jobs")};
    return table;
}

const Fields::Table<ComponentMetaEditorConfig>& ComponentMetaEditorConfig::Fields() {
    using namespace Fields;
    static const Table<ComponentMetaEditorConfig> table{
        F<&ComponentMetaEditorConfig::width>("width"),
        F<&ComponentMetaEditorConfig::height>("height"),
    };
    return table;
}

const Fields::Table<ComponentMeta>& ComponentMeta::Fields() {
    using namespace Fields;
    static const Table<ComponentMeta> table{F<&ComponentMeta::editorConfig>("editorConfig")};
    return table;
}

const Fields::Table<Component>& Component::Fields() {
    using namespace Fields;
    using C = Component;
    static const Table<C> table{
        F<&C::id>("id"),
        F<&C::uuid>("uuid"),
        F<&C::name>("name"),
        F<&C::elements>("elements"),
        F<&C::data>("data"),
        F<&C::props>("props"),
        F<&C::meta>("meta"),
        F<&C::created_at>("created_at"),
        F<&C::updated_at>("updated_at"),
    };
    return table;
}

}  // namespace Render
