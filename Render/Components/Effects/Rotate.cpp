/*
 * Reads the target angle from the record, flips its sign for the stage and lets StartLooped create
 * the rotation tween.
 */
#include "Render/Components/Effects/Rotate.h"

#include "Engine/Scene/Ref.h"
#include "Engine/Tween/TransformTweens.h"
#include "Render/Components/GameObjects/ZoGameObject.h"
#include "Render/Utils/Float.h"

namespace Render::Components::Effects {

std::shared_ptr<Engine::Sequence> Rotate::Start(ZoGameObject* component, const TweenCallback& cb) {
    Engine::Object* object = component ? component->_rectTransform.Get() : nullptr;
    if (!object) return CompleteAtOnce();
    // Web angles turn clockwise, stage angles counter-clockwise.
    const float degrees = -Float::FromString(config.tweenConfig.props.angle.value_or(""));
    // The angle is captured by value, so a later SetConfig on this pooled object cannot change it;
    // a record angle of 90 arrives here as -90.
    return StartLooped(cb, [ref = Engine::Ref<Engine::Object>(object), degrees,
                            seconds = duration]() -> std::shared_ptr<Engine::Tween> {
        Engine::Object* o = ref.Get();
        return o ? Engine::Tweens::Rotate(*o, degrees, seconds) : nullptr;
    });
}

}  // namespace Render::Components::Effects
