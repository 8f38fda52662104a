#pragma once
// The pool of one effect class: last in, first out, made with 8 fresh objects and grown by 8 more
// whenever it runs empty.
#include <memory>

#include "Render/Components/Effects/IEffect.h"
#include "Render/GenericUtils/ListPool.h"

namespace Render::Components::Effects {

using EffectPoolBase = ListPool<std::shared_ptr<IEffect>>;

template <class T>
class EffectPool : public EffectPoolBase {
public:
    using EffectPoolBase::Create;

    EffectPool() { Create(8); }

    std::shared_ptr<IEffect> Create() override { return std::make_shared<T>(); }
};

}  // namespace Render::Components::Effects
