/*
 * Multiplies the element's local scale by the configured factors in a tween that StartLooped
 * requests through a closure.
 */
#include "Render/Components/Effects/Scale.h"

#include "Engine/Scene/Ref.h"
#include "Engine/Tween/TransformTweens.h"
#include "Render/Components/GameObjects/ZoGameObject.h"

namespace Render::Components::Effects {

std::shared_ptr<Engine::Sequence> Scale::Start(ZoGameObject* component, const TweenCallback& cb) {
    Engine::Object* object = component ? component->_rectTransform.Get() : nullptr;
    if (!object) return CompleteAtOnce();
    return StartLooped(cb, [ref = Engine::Ref<Engine::Object>(object), sx = scaleX, sy = scaleY,
                            seconds = duration]() -> std::shared_ptr<Engine::Tween> {
        Engine::Object* o = ref.Get();
        if (!o) return nullptr;
        // Read when the tween is made, not when Start is called: a scale of 2 at that moment with
        // a factor of 1.5 targets 3.
        const Engine::Vector3 s = o->Transform().localScale;
        return Engine::Tweens::Scale(*o, {s.x * sx, s.y * sy, 1}, seconds);
    });
}

}  // namespace Render::Components::Effects
