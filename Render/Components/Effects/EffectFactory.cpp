/*
 * Resolves effect names through a fixed class table and keeps one lazily made pool per entry. Get
 * and Recycle both reach the pool through TryGetPool: Get with the caller's name, Recycle with the
 * name derived from the object's runtime type. An object therefore returns to the pool of its
 * exact class, whichever element used it.
 */
#include "Render/Components/Effects/EffectFactory.h"

#include <functional>
#include <stdexcept>
#include <typeindex>
#include <vector>

#include "Render/Components/Effects/FadeIn.h"
#include "Render/Components/Effects/FadeOut.h"
#include "Render/Components/Effects/Move.h"
#include "Render/Components/Effects/Rotate.h"
#include "Render/Components/Effects/Scale.h"
#include "Render/Components/Effects/Shake.h"
#include "Render/Components/Effects/TypeWriter.h"
#include "Render/Components/Effects/TypeWriter1.h"
#include "Render/Components/Effects/TypeWriter2.h"
#include "Render/Utils/StringExtension.h"

namespace Render::Components::Effects {

namespace {

// Serves lookups both ways, by name for Get and by runtime type for Recycle; makePool delays
// building the pool until it is needed.
struct EffectClass {
    std::string name;  // full name, with the namespace prefix
    std::type_index type;
    std::function<std::shared_ptr<EffectPoolBase>()> makePool;
};

template <class T>
EffectClass Entry(const char* name) {
    return {std::string(EffectFactory::_namespace) + name, std::type_index(typeid(T)),
            [] { return std::make_shared<EffectPool<T>>(); }};
}

// A new effect class needs an entry here. Names must differ by more than case, since FindByName
// returns the first match.
const std::vector<EffectClass>& Classes() {
    // Never destroyed, like the pools: effects may be handed back while the program shuts down.
    static const auto* classes = new std::vector<EffectClass>{
        Entry<FadeIn>("FadeIn"), Entry<FadeOut>("FadeOut"),         Entry<Move>("Move"),
        Entry<Rotate>("Rotate"), Entry<Scale>("Scale"),             Entry<Shake>("Shake"),
        Entry<TypeWriter>("TypeWriter"), Entry<TypeWriter1>("TypeWriter1"), Entry<TypeWriter2>("TypeWriter2"),
    };
    return *classes;
}

const EffectClass* FindByName(const std::string& effectName) {
    const std::string full = StringExtension::ToLower(std::string(EffectFactory::_namespace) + effectName, 0);
    for (const EffectClass& c : Classes())
        if (StringExtension::ToLower(c.name, 0) == full) return &c;
    return nullptr;
}

}  // namespace

std::map<std::string, std::shared_ptr<EffectPoolBase>>& EffectFactory::PoolTable() {
    // Never destroyed: animations may hand effects back while the program shuts down.
    static auto* pools = new std::map<std::string, std::shared_ptr<EffectPoolBase>>();
    return *pools;
}

bool EffectFactory::TryGetPool(const std::string&, const std::string& effectName, EffectPoolBase*& pool) {
    pool = nullptr;
    const EffectClass* c = FindByName(effectName);
    if (!c) return false;
    // Keyed by the table's spelling, not the caller's, so "move" and "Move" share a pool. A new
    // slot starts null and is filled on the next line.
    std::shared_ptr<EffectPoolBase>& slot = PoolTable()[c->name];
    if (!slot) slot = c->makePool();
    pool = slot.get();
    return true;
}

std::shared_ptr<IEffect> EffectFactory::Get(const std::string& elId, const std::string& effectName) {
    EffectPoolBase* pool = nullptr;
    if (!TryGetPool(elId, effectName, pool)) return nullptr;
    std::shared_ptr<IEffect> effect = pool->Get();
    // Handlers left from an earlier use would otherwise fire for the new user.
    if (effect) effect->ClearEvent();
    return effect;
}

std::string EffectFactory::ClassName(const IEffect& effect) {
    // On a polymorphic reference typeid gives the exact dynamic type, so a FadeOut is not taken
    // for its base FadeIn.
    const std::type_index type(typeid(effect));
    for (const EffectClass& c : Classes())
        if (c.type == type) return c.name;
    return "";
}

void EffectFactory::Recycle(const std::string& elId, const std::shared_ptr<IEffect>& effect) {
    if (!effect) throw std::invalid_argument("Effect is null.");
    const std::string name = ClassName(*effect);
    // An object of no effect class has no pool to go back to.
    if (name.empty()) return;
    EffectPoolBase* pool = nullptr;
    // The prefix is cut off because FindByName puts it on again.
    if (TryGetPool(elId, name.substr(_namespace.size()), pool)) pool->Recycle(effect);
}

}  // namespace Render::Components::Effects
