/*
 * Builds a shake from fixed settings plus the configured duration and intensity, and applies it to
 * the anchored position through a getter and a setter. Start passes StartLooped a closure that
 * calls ShakeAnchored if the object still exists.
 */
#include "Render/Components/Effects/Shake.h"

#include "Engine/Scene/Object.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Tween/TweenManager.h"
#include "Render/Components/GameObjects/ZoGameObject.h"

namespace Render::Components::Effects {

namespace {

// Shakes the anchored position, the one the element's layout writes, so a shake started right
// after a placement starts from that placement.
std::shared_ptr<Engine::Tween> ShakeAnchored(Engine::Object& object, const Engine::ShakeSettings& settings) {
    Engine::Ref<Engine::Object> ref(&object);
    auto tween = Engine::TweenManager::Default().Shake(
        [ref] {
            Engine::Object* o = ref.Get();
            // The tween can outlive the object, so the getter falls back to a zero vector and the
            // setter does nothing.
            return o ? Engine::Vector3(o->Transform().anchoredPosition, 0) : Engine::Vector3{};
        },
        [ref](const Engine::Vector3& v) {
            if (Engine::Object* o = ref.Get()) {
                o->Transform().anchoredPosition = {v.x, v.y};
                o->Transform().hasChanged = true;
            }
        },
        settings);
    // Ties the tween to the object's transform as its target and lets the tween manager ask
    // whether the object still lives.
    tween->SetTarget(&object.Transform()).SetAliveCheck([ref] { return ref.Alive(); });
    return tween;
}

}  // namespace

std::shared_ptr<Engine::Sequence> Shake::Start(ZoGameObject* component, const TweenCallback& cb) {
    Engine::Object* object = component ? component->_rectTransform.Get() : nullptr;
    if (!object) return CompleteAtOnce();
    Engine::ShakeSettings settings;
    settings.duration = duration;
    // Only the x component is set, so the shake has no strength vertically.
    settings.strength = {intensity, 0, 0};
    settings.vibrato = 100;
    settings.randomness = 80;
    settings.snapping = false;
    settings.fadeOut = true;
    return StartLooped(cb, [ref = Engine::Ref<Engine::Object>(object), settings]() -> std::shared_ptr<Engine::Tween> {
        Engine::Object* o = ref.Get();
        return o ? ShakeAnchored(*o, settings) : nullptr;
    });
}

}  // namespace Render::Components::Effects
