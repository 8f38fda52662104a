#pragma once
// One effect of an element: built from an effect record, it prepares the element, starts its tween
// and raises its completion event when the tween ends.
#include <functional>
#include <memory>
#include <string>

#include "Render/Structs/Effect.h"

namespace Engine {
class Sequence;
class Tween;
}  // namespace Engine

namespace Render {
class ZoGameObject;
}

namespace Render::Components::Effects {

// A completion handler with identity: handler lists add and remove handlers by it.
using EffectHandler = std::shared_ptr<const std::function<void()>>;

inline EffectHandler MakeEffectHandler(std::function<void()> fn) {
    return std::make_shared<const std::function<void()>>(std::move(fn));
}

// Receives every tween an effect makes, as soon as it is made.
using TweenCallback = std::function<void(const std::shared_ptr<Engine::Tween>&)>;

class IEffect {
public:
    virtual ~IEffect() = default;

    virtual std::string GetZoType() const = 0;
    virtual void AddOnEffectCompleted(const EffectHandler& handler) = 0;
    virtual void RemoveOnEffectCompleted(const EffectHandler& handler) = 0;
    virtual void SetConfig(const Effect& config) = 0;
    virtual void Prepare(ZoGameObject* component) = 0;
    // The sequence that plays the effect, or none (typewriters, or nothing to play).
    virtual std::shared_ptr<Engine::Sequence> Start(ZoGameObject* component, const TweenCallback& cb) = 0;
    // Removes every completion handler; a tween started before no longer reaches later handlers.
    virtual void ClearEvent() = 0;
};

}  // namespace Render::Components::Effects
