/*
 * Builds tweens that reach their object through a Ref looked up on each read and write, so a tween
 * can outlast the object it changes. OnObject wires the accessors, the target key and the alive
 * check for value tweens, and ShakePosition does the same for the shake. The public functions
 * differ mainly in the field they read and write.
 */
#include "Engine/Tween/TransformTweens.h"

#include <cmath>

#include "Engine/Scene/Ref.h"

namespace Engine::Tweens {
namespace {

// A tween of one value of a live object, through field accessors.
template <class T, class Get, class Set>
std::shared_ptr<ValueTween<T>> OnObject(TweenManager& manager, Object& object, Get get, Set set, T to, float duration) {
    Ref<Object> ref(&object);
    auto tween = manager.To<T>(
        [ref, get] {
            // Begin runs the alive check before it captures, so the T{} fallback is no start value
            // for a living object.
            Object* o = ref.Get();
            return o ? get(*o) : T{};
        },
        [ref, set](const T& v) {
            if (Object* o = ref.Get()) {
                set(*o, v);
                // Marked here for every setter, so the accessors passed in, such as those of
                // PositionAccess, need not do it.
                o->Transform().hasChanged = true;
            }
        },
        to, duration);
    tween->SetTarget(&object.Transform()).SetAliveCheck([ref] { return ref.Alive(); });
    return tween;
}

}  // namespace

std::shared_ptr<ValueTween<Vector2>> AnchoredMove(Object& object, Vector2 to, float duration, TweenManager& manager) {
    return OnObject<Vector2>(
        manager, object, [](Object& o) { return o.Transform().anchoredPosition; },
        [](Object& o, const Vector2& v) { o.Transform().anchoredPosition = v; }, to, duration);
}

std::shared_ptr<ValueTween<Vector3>> LocalMove(Object& object, Vector3 to, float duration, TweenManager& manager) {
    return OnObject<Vector3>(
        manager, object, [](Object& o) { return o.Transform().localPosition; },
        [](Object& o, const Vector3& v) { o.Transform().localPosition = v; }, to, duration);
}

std::shared_ptr<ValueTween<float>> Rotate(Object& object, float degrees, float duration, TweenManager& manager) {
    auto tween = OnObject<float>(
        manager, object, [](Object& o) { return o.Transform().localRotation; },
        [](Object& o, const float& v) { o.Transform().localRotation = v; }, degrees, duration);
    // Move the start by whole turns so that it lies within half a turn of the end.
    tween->AdjustOnStart([](float& start, float& end) {
        if (!std::isfinite(start) || !std::isfinite(end)) return;
        // From 350 to 10 the difference is -340 and the remainder 20, so the start becomes -10 and
        // the turn runs -10 to 10.
        float delta = std::remainder(end - start, 360.0f);
        // A half turn can come out with either sign; this makes it run towards larger angles, so
        // 180 to 0 plays as -180 to 0.
        if (delta == -180.0f) delta = 180.0f;
        start = end - delta;
    });
    return tween;
}

std::shared_ptr<ValueTween<Vector3>> Scale(Object& object, Vector3 to, float duration, TweenManager& manager) {
    return OnObject<Vector3>(
        manager, object, [](Object& o) { return o.Transform().localScale; },
        [](Object& o, const Vector3& v) { o.Transform().localScale = v; }, to, duration);
}

// Each write sets the whole position from the origin read at the start, so moves made by other
// code during the shake are overwritten.
std::shared_ptr<ShakeTween> ShakePosition(Object& object, const ShakeSettings& settings, TweenManager& manager) {
    Ref<Object> ref(&object);
    auto tween = manager.Shake(
        [ref] {
            Object* o = ref.Get();
            return o ? o->Transform().localPosition : Vector3{};
        },
        [ref](const Vector3& v) {
            if (Object* o = ref.Get()) {
                o->Transform().localPosition = v;
                o->Transform().hasChanged = true;
            }
        },
        settings);
    tween->SetTarget(&object.Transform()).SetAliveCheck([ref] { return ref.Alive(); });
    return tween;
}

std::shared_ptr<ValueTween<Vector2>> Move(Object& object, Vector2 to, float duration, const PositionAccess& access,
                                       TweenManager& manager) {
    // OnObject takes the accessors by value, so `access` may be a temporary. Both must be set, as
    // calling an empty std::function throws.
    return OnObject<Vector2>(manager, object, access.get, access.set, to, duration);
}

std::shared_ptr<ValueTween<float>> MoveX(Object& object, float x, float duration, const PositionAccess& access,
                                      TweenManager& manager) {
    // Local copies for the closures to own, since the tween plays after `access` may be gone.
    auto get = access.get;
    auto set = access.set;
    return OnObject<float>(
        manager, object, [get](Object& o) { return get(o).x; },
        [get, set](Object& o, const float& v) { set(o, Vector2{v, get(o).y}); }, x, duration);
}

}  // namespace Engine::Tweens
