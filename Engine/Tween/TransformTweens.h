#pragma once
// Tweens of an object's rect transform. Each is keyed to the transform, so
// TweenManager::KillAll(&object.Transform()) stops them, and each ends without completing once the
// object is destroyed. Written fields mark the transform changed for the layout.
#include <functional>
#include <memory>

#include "Engine/Core/Vector.h"
#include "Engine/Scene/Object.h"
#include "Engine/Tween/TweenManager.h"

namespace Engine::Tweens {

std::shared_ptr<ValueTween<Vector2>> AnchoredMove(Object& object, Vector2 to, float duration,
                                               TweenManager& manager = TweenManager::Default());
std::shared_ptr<ValueTween<Vector3>> LocalMove(Object& object, Vector3 to, float duration,
                                            TweenManager& manager = TweenManager::Default());
// Turns the z rotation to `degrees` the shortest way round and ends on `degrees` exactly.
std::shared_ptr<ValueTween<float>> Rotate(Object& object, float degrees, float duration,
                                       TweenManager& manager = TweenManager::Default());
std::shared_ptr<ValueTween<Vector3>> Scale(Object& object, Vector3 to, float duration,
                                        TweenManager& manager = TweenManager::Default());
// Shakes the local position and puts it back where it was.
std::shared_ptr<ShakeTween> ShakePosition(Object& object, const ShakeSettings& settings,
                                          TweenManager& manager = TweenManager::Default());

// The world position of the pivot, as the UI layout reads and writes it.
struct PositionAccess {
    std::function<Vector2(Object&)> get;
    std::function<void(Object&, const Vector2&)> set;
};
std::shared_ptr<ValueTween<Vector2>> Move(Object& object, Vector2 to, float duration, const PositionAccess& access,
                                       TweenManager& manager = TweenManager::Default());
// Only x changes; y is read afresh every time.
std::shared_ptr<ValueTween<float>> MoveX(Object& object, float x, float duration, const PositionAccess& access,
                                      TweenManager& manager = TweenManager::Default());

}  // namespace Engine::Tweens
