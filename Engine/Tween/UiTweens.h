#pragma once
// Tweens of UI widgets, for any component type with the fields named here: a canvas group's
// `alpha`, a graphic's `color` (r, g, b, a floats) and a label's `text` (set through SetText when it
// has one). Each is keyed to the widget, so TweenManager::KillAll(&widget) stops them, and each ends
// without completing once the widget is destroyed.
#include <concepts>
#include <memory>
#include <string>

#include "Engine/Scene/Ref.h"
#include "Engine/Tween/TweenManager.h"

namespace Engine::Tweens {

template <class W>
concept HasAlpha = requires(W w) {
    { w.alpha } -> std::convertible_to<float>;
};
template <class W>
concept HasColor = requires(W w) {
    { w.color.a } -> std::convertible_to<float>;
};
template <class W>
concept HasText = requires(W w) {
    { w.text } -> std::convertible_to<std::string>;
};

namespace Detail {

template <class T, class W, class Get, class Set>
std::shared_ptr<ValueTween<T>> OnWidget(TweenManager& manager, W& widget, Get get, Set set, T to, float duration) {
    Ref<W> ref(&widget);
    auto tween = manager.To<T>(
        [ref, get] {
            W* w = ref.Get();
            return w ? get(*w) : T{};
        },
        [ref, set](const T& v) {
            if (W* w = ref.Get()) set(*w, v);
        },
        to, duration);
    tween->SetTarget(&widget).SetAliveCheck([ref] { return ref.Alive(); });
    return tween;
}

}  // namespace Detail

// A canvas group's alpha.
template <HasAlpha W>
std::shared_ptr<ValueTween<float>> Fade(W& group, float to, float duration, TweenManager& manager = TweenManager::Default()) {
    return Detail::OnWidget<float>(
        manager, group, [](W& w) { return static_cast<float>(w.alpha); }, [](W& w, const float& v) { w.alpha = v; },
        to, duration);
}

// The alpha of a graphic's colour; red, green and blue stay as they are.
template <HasColor W>
    requires(!HasAlpha<W>)
std::shared_ptr<ValueTween<float>> Fade(W& graphic, float to, float duration, TweenManager& manager = TweenManager::Default()) {
    return Detail::OnWidget<float>(
        manager, graphic, [](W& w) { return static_cast<float>(w.color.a); },
        [](W& w, const float& v) { w.color.a = v; }, to, duration);
}

// A graphic's whole colour.
template <HasColor W>
std::shared_ptr<ValueTween<decltype(W::color)>> Tint(W& graphic, decltype(W::color) to, float duration,
                                                  TweenManager& manager = TweenManager::Default()) {
    using C = decltype(W::color);
    return Detail::OnWidget<C>(
        manager, graphic, [](W& w) { return w.color; }, [](W& w, const C& v) { w.color = v; }, to, duration);
}

// Types a label's text in, one code point after another.
template <HasText W>
std::shared_ptr<TextTween> TypeText(W& label, std::string text, float duration,
                                    TweenManager& manager = TweenManager::Default()) {
    Ref<W> ref(&label);
    auto tween = manager.Text(
        [ref] {
            W* w = ref.Get();
            return w ? std::string(w->text) : std::string();
        },
        [ref](const std::string& s) {
            W* w = ref.Get();
            if (!w) return;
            if constexpr (requires { w->SetText(s); }) {
                w->SetText(s);
            } else {
                w->text = s;
            }
        },
        std::move(text), duration);
    tween->SetTarget(&label).SetAliveCheck([ref] { return ref.Alive(); });
    return tween;
}

}  // namespace Engine::Tweens
