/*
 * Runs a loading popup whose squares slide and fade in turn, over and over until it is hidden.
 * Display starts a detached Repeat loop, which launches one Animate per period, and Animate calls
 * StartBounce after a short hidden pause. Each Display call bumps run_, and a coroutine stops once
 * the number it started with no longer matches, so an older loop can't go on beside a newer one.
 */
#include "Render/View/LoadingView/PopupLoading.h"

#include "Engine/Core/Async.h"
#include "Engine/Scene/Object.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/RawImage.h"

namespace Render {

Engine::Ref<PopupLoading> PopupLoading::_singleton;

PopupLoading* PopupLoading::Singleton() {
    if (auto* popup = _singleton.Get()) return popup;
    auto* found = Engine::Object::FindObjectOfType<PopupLoading>();
    if (!found) return nullptr;
    _singleton = found;
    // Fills the list that StartBounce and KillTweens walk, when the popup is first found.
    for (auto* square : {&found->Square1, &found->Square2, &found->Square3}) found->squares.push_back(*square);
    return found;
}

void PopupLoading::Display(bool display) {
    _display = display;
    ++run_;
    if (display) {
        Repeat(run_).Detach();
        return;
    }
    KillTweens();
    if (auto* o = GetObject()) o->SetActive(false);
}

Engine::Task<void> PopupLoading::Repeat(unsigned run) {
    // The popup may be destroyed during a wait, so the code after it goes through this ref rather
    // than the raw pointer.
    Engine::Ref<PopupLoading> self(this);
    while (self.Get() && self->run_ == run && self->_display) {
        // Not awaited, so the pause inside Animate doesn't lengthen the period of repeatTime
        // seconds.
        self->Animate().Detach();
        co_await Engine::WaitForSeconds(self.Get() ? self->repeatTime : 0);
    }
}

Engine::Task<void> PopupLoading::Animate() {
    Engine::Ref<PopupLoading> self(this);
    const unsigned run = run_;
    if (auto* o = GetObject()) o->SetActive(false);
    co_await Engine::WaitForSeconds(0.1);
    // Hidden (or shown again, which starts its own bounce) while this one waited.
    if (!self.Get() || self->run_ != run || !self->_display) co_return;
    if (auto* o = self->GetObject()) o->SetActive(true);
    self->StartBounce();
}

void PopupLoading::StartBounce() {
    const std::size_t n = squares.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto* square = squares[i].Get();
        if (!square || !square->GetObject()) continue;
        Engine::Object& object = *square->GetObject();
        // With three squares k is 2, 1, 0: the first gets alpha 2/3 and a 0.2 s delay, the last
        // alpha 0 and no delay.
        const float k = static_cast<float>(n - 1 - i);
        square->color.a = k / static_cast<float>(n);
        const float delay = k * 0.1f;
        const Engine::Vector2 start = object.Transform().anchoredPosition;
        const float half = bounceTime / 2;

        Engine::Ref<Engine::Object> ref(&object);
        auto out = Engine::Tweens::AnchoredMove(object, {start.x + bounceWidth, start.y}, half);
        out->SetEase(Engine::Ease::OutQuad).SetDelay(delay);
        // Runs later, when the square may be gone, hence the ref; half of bounceTime goes out and
        // half back.
        out->OnComplete([ref, start, half] {
            if (auto* o = ref.Get())
                Engine::Tweens::AnchoredMove(*o, start, half)->SetEase(Engine::Ease::InQuad);
        });

        Engine::Ref<Engine::UI::RawImage> image(square);
        auto in = Engine::Tweens::Fade(*square, 1.0f, 0.8f);
        in->SetEase(Engine::Ease::OutQuad).SetDelay(delay);
        in->OnComplete([image] {
            if (auto* s = image.Get()) Engine::Tweens::Fade(*s, 0.0f, 0.2f)->SetEase(Engine::Ease::InQuad);
        });
    }
}

void PopupLoading::KillTweens() {
    for (auto& ref : squares) {
        auto* square = ref.Get();
        if (!square) continue;
        // The fade was started on the square and the move on its object, so both targets are
        // cleared.
        Engine::TweenManager::Default().KillAll(square);
        if (auto* o = square->GetObject()) Engine::TweenManager::Default().KillAll(o);
    }
}

}  // namespace Render
