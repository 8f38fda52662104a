#pragma once
// Owns and plays tweens. Every tween made here plays from the next Update; callers keep the returned
// handle, which stays safe to use after the tween has ended (IsActive() is then false).
// Default() is the engine's manager, updated every frame with the scaled frame time. Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/ShakeTween.h"
#include "Engine/Tween/TextTween.h"
#include "Engine/Tween/ValueTween.h"

namespace Engine {

class TweenManager {
public:
    TweenManager() = default;
    // Ends every tween still held, without callbacks.
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The engine's manager; its first use hooks it into the frame's tween phase.
    static TweenManager& Default();
    // Drops every tween of the engine's manager without callbacks and hooks it into the tween phase
    // again (after FrameHooks::Clear, when the engine starts over).
    static void ResetDefault();

    // Plays every tween by `deltaTime` seconds. Tweens made during the update play from the next one.
    void Update(float deltaTime);

    // Takes a tween made elsewhere; it plays from the next Update.
    template <class T>
    std::shared_ptr<T> Add(std::shared_ptr<T> tween) {
        static_assert(std::is_base_of_v<Tween, T>);
        if (tween) tweens_.push_back(tween);
        return tween;
    }

    std::shared_ptr<Sequence> NewSequence() { return Add(std::make_shared<Sequence>()); }

    template <class T>
    std::shared_ptr<ValueTween<T>> To(std::type_identity_t<typename ValueTween<T>::Getter> get,
                                   std::type_identity_t<typename ValueTween<T>::Setter> set, T end, float duration) {
        return Add(std::make_shared<ValueTween<T>>(std::move(get), std::move(set), std::move(end), duration));
    }

    std::shared_ptr<TextTween> Text(TextTween::Getter get, TextTween::Setter set, std::string end, float duration) {
        return Add(std::make_shared<TextTween>(std::move(get), std::move(set), std::move(end), duration));
    }

    std::shared_ptr<ShakeTween> Shake(ShakeTween::Getter get, ShakeTween::Setter set, const ShakeSettings& settings) {
        return Add(std::make_shared<ShakeTween>(std::move(get), std::move(set), settings, NextSeed()));
    }

    // Ends every tween without callbacks.
    void Clear();

    // Kills every tween on `target`, also inside sequences; with `complete` each first jumps to its end.
    // Returns how many were killed.
    int KillAll(const void* target, bool complete = false);

    // Tweens playing at the top level (not counting those inside sequences).
    std::size_t Count() const;

    // Shakes draw their offsets from this generator.
    void SetRandomSeed(std::uint32_t seed) { seed_ = seed; }
    std::uint32_t NextSeed();

private:
    int KillIn(const std::shared_ptr<Tween>& tween, const void* target, bool complete);
    void Sweep();

    std::vector<std::shared_ptr<Tween>> tweens_;
    bool updating_ = false;
    std::uint32_t seed_ = 1;
};

}  // namespace Engine
