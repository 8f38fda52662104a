#pragma once
// Finds an effect class by name (any case) and hands out its objects from one pool per class, so an
// object handed back is used again by the next effect of its kind wherever it is.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Render/Components/Effects/EffectPool.h"

namespace Render::Components::Effects {

class EffectFactory {
public:
    static constexpr std::string_view _namespace = "Render.Components.Effects.";

    // An object of the class named `effectName` (any case), with no completion handlers; none when
    // the name names no effect class. `elId` names the user and does not choose the pool.
    static std::shared_ptr<IEffect> Get(const std::string& elId, const std::string& effectName);
    // Back to its class's pool. Throws std::invalid_argument "Effect is null." without an effect.
    static void Recycle(const std::string& elId, const std::shared_ptr<IEffect>& effect);
    // Whether the name names an effect class; its pool (made on first use) goes to `pool`.
    static bool TryGetPool(const std::string& uniqueKey, const std::string& effectName, EffectPoolBase*& pool);

    // The class name of an effect object ("" for an object of no effect class).
    static std::string ClassName(const IEffect& effect);
    // Pools made so far, by class name.
    static const std::map<std::string, std::shared_ptr<EffectPoolBase>>& Pools() { return PoolTable(); }

private:
    static std::map<std::string, std::shared_ptr<EffectPoolBase>>& PoolTable();
};

}  // namespace Render::Components::Effects
