#include "Render/Components/Effects/Move.h"

#include "Engine/Scene/Ref.h"
#include "Engine/Tween/TransformTweens.h"
#include "Render/Components/GameObjects/ZoGameObject.h"

namespace Render::Components::Effects {

std::shared_ptr<Engine::Sequence> Move::Start(ZoGameObject* component, const TweenCallback& cb) {
    Engine::Object* object = component ? component->_rectTransform.Get() : nullptr;
    if (!object) return CompleteAtOnce();
    // The anchored position, not the local one: the offset then means the same whatever the
    // parent's pivot.
    return StartLooped(cb, [ref = Engine::Ref<Engine::Object>(object), offset = Engine::Vector2{x, y},
                            seconds = duration]() -> std::shared_ptr<Engine::Tween> {
        Engine::Object* o = ref.Get();
        if (!o) return nullptr;
        return Engine::Tweens::AnchoredMove(*o, o->Transform().anchoredPosition + offset, seconds);
    });
}

}  // namespace Render::Components::Effects
