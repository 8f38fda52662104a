#include "Render/Structs/AppPack.h"

#include "Render/Structs/Job.h"

namespace Render {

const Fields::Table<AppPack>& AppPack::Fields() {
    using namespace Fields;
    using P = AppPack;
    static const Table<P> table{
        F<&P::_cid>("_cid"),     F<&P::type>("type"),       F<&P::name>("name"),
        F<&P::desc>("desc"),     F<&P::scope>("scope"),     F<&P::jobs>("jobs"),
        F<&P::effects>("effects"), F<&P::t>("t"),           F<&P::props>("props"),
        F<&P::_props>("__props"), F<&P::_propsT>("__propsT"),
    };
    return table;
}

}  // namespace Render
