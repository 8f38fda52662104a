#include "Render/Structs/Effect.h"

namespace Render {

Effect Effect::DeepClone() const {
    Effect copy = *this;
    if (paramsObj) copy.paramsObj = MakeJsonMap(*paramsObj);
    return copy;
}

const Fields::Table<EffectTweenConfigProps>& EffectTweenConfigProps::Fields() {
    using namespace Fields;
    using P = EffectTweenConfigProps;
    static const Table<P> table{
        F<&P::x>("x"),         F<&P::y>("y"),     F<&P::scaleX>("scaleX"), F<&P::scaleY>("scaleY"),
        F<&P::zoom>("zoom"),   F<&P::angle>("angle"), F<&P::alpha>("alpha"),
    };
    return table;
}

const Fields::Table<EffectTweenConfig>& EffectTweenConfig::Fields() {
    using namespace Fields;
    using C = EffectTweenConfig;
    static const Table<C> table{
        F<&C::delay>("delay"),   F<&C::duration>("duration"), F<&C::repeat>("repeat"),
        F<&C::repeatDelay>("repeatDelay"), F<&C::yoyo>("yoyo"), F<&C::props>("props"),
    };
    return table;
}

const Fields::Table<Effect>& Effect::Fields() {
    using namespace Fields;
    using E = Effect;
    static const Table<E> table{
        F<&E::_cid>("_cid"),
        F<&E::type>("type"),
        F<&E::name>("name"),
        F<&E::renderOnTemplatePath>("renderOnTemplatePath"),
        F<&E::forString>("for"),
        F<&E::tweenConfig>("tweenConfig"),
        F<&E::intensity>("intensity"),
        F<&E::scale>("scale"),
        F<&E::flashColor>("flashColor"),
        F<&E::dryrun>("dryrun"),
        F<&E::fromAlpha>("fromAlpha"),
        F<&E::toAlpha>("toAlpha"),
        F<&E::action>("action"),
        F<&E::key>("key"),
        F<&E::paramsObj>("params"),
    };
    return table;
}

}  // namespace Render
