#include "Render/Structs/I18nConfig.h"

namespace Render {

namespace {

OptStr MemberText(const Engine::Json& object, const char* name) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (it->is_structured()) return it->dump(2);
    return Fields::ScalarText(*it);
}

}  // namespace

I18nConfig::I18nConfig(const Engine::Json& object)
    : key(MemberText(object, "key")), value(MemberText(object, "value")), lang(MemberText(object, "lang")) {}

const Fields::Table<I18nConfig>& I18nConfig::Fields() {
    using namespace Fields;
    static const Table<I18nConfig> table{
        F<&I18nConfig::key>("key"),
        F<&I18nConfig::value>("value"),
        F<&I18nConfig::lang>("lang"),
    };
    return table;
}

}  // namespace Render
