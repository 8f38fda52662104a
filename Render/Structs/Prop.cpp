#include "Render/Structs/Prop.h"

namespace Render {

Prop Prop::DeepClone() const {
    Prop copy = *this;
    if (list) copy.list = MakeList(*list);
    if (t) copy.t = MakeList(*t);
    return copy;
}

const Fields::Table<Prop>& Prop::Fields() {
    using namespace Fields;
    static const Table<Prop> table{
        F<&Prop::name>("name"),
        F<&Prop::desc>("desc"),
        F<&Prop::sortOrder>("sortOrder"),
        F<&Prop::type>("type"),
        F<&Prop::defaultValue>("default"),
        F<&Prop::list>("list"),
        F<&Prop::t>("t"),
    };
    return table;
}

}  // namespace Render
