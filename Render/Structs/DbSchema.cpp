#include "Render/Structs/DbSchema.h"

namespace Render {

namespace {

OptStr NumberOrText(const Engine::Json& v) {
    if (v.is_boolean()) return std::nullopt;
    return Fields::ScalarText(v);
}

}  // namespace

OptStr DbSchemaProperty::minLengthStr() const { return NumberOrText(minLength); }
OptStr DbSchemaProperty::maxLengthStr() const { return NumberOrText(maxLength); }
OptStr DbSchemaProperty::minimumStr() const { return NumberOrText(minimum); }
OptStr DbSchemaProperty::maximumStr() const { return NumberOrText(maximum); }

const Fields::Table<DbSchemaProperty>& DbSchemaProperty::Fields() {
    using namespace Fields;
    using P = DbSchemaProperty;
    static const Table<P> table{
        F<&P::type>("type"),
        F<&P::minLength>("minLength"),
        F<&P::maxLength>("maxLength"),
        F<&P::minimum>("minimum"),
        F<&P::maximum>("maximum"),
        F<&P::defaultValue>("default"),
        F<&P::t>("t"),
    };
    return table;
}

const Fields::Table<DbSchemaItems>& DbSchemaItems::Fields() {
    using namespace Fields;
    static const Table<DbSchemaItems> table{
        F<&DbSchemaItems::type>("type"),
        F<&DbSchemaItems::required>("required"),
        F<&DbSchemaItems::properties>("properties"),
    };
    return table;
}

const Fields::Table<DbSchema>& DbSchema::Fields() {
    using namespace Fields;
    static const Table<DbSchema> table{
        F<&DbSchema::type>("type"),
        F<&DbSchema::items>("items"),
        F<&DbSchema::defaultValue, MergeRule::Never, ObjectListCodec>("default"),
    };
    return table;
}

}  // namespace Render
