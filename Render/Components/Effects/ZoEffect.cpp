/*
 * Turns an effect record into typed settings and runs the tweens that concrete effects build from
 * them. SetConfig has to come before a start, because StartLooped reads the loops, yoyo and delay
 * values it works out. Completion travels through a shared handler list: each started tween holds
 * the list that was current at its start, and ClearEvent swaps in a new one. Typing effects take a
 * separate path, in which PrepareTyping blanks the label and StartTyping fills it again from the
 * element's stored text.
 */
#include "Render/Components/Effects/ZoEffect.h"

#include <algorithm>

#include "Engine/Core/Invariant.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/Label.h"
#include "Render/Components/GameObjects/ZoText.h"
#include "Engine/Core/Utf8.h"

namespace Render::Components::Effects {

namespace {

// A present text as a number; unreadable gives 0, an absent text leaves the field.
void ReadFloat(const OptStr& text, float& field, double factor = 1) {
    // The factor converts units on the way in: a duration of "1500" with factor 0.001 becomes 1.5
    // seconds.
    if (!text) return;
    field = static_cast<float>(Engine::Invariant::ParseDouble(*text).value_or(0) * factor);
}

void ReadInt(const OptStr& text, int& field) {
    if (!text) return;
    const long long v = Engine::Invariant::ParseInt(*text).value_or(0);
    // Clamping in the wide type first keeps a huge number at the int limit instead of wrapping to
    // an unrelated value.
    field = static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

void ZoEffect::AddOnEffectCompleted(const EffectHandler& handler) {
    if (handler) _completed->push_back(handler);
}

// Searches from the back, so a handler added twice loses its latest entry and still runs once.
void ZoEffect::RemoveOnEffectCompleted(const EffectHandler& handler) {
    auto& list = *_completed;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (*it == handler) {
            // A reverse iterator's base() points one element further on, so stepping once more
            // before converting yields the forward iterator of the match itself.
            list.erase(std::next(it).base());
            return;
        }
    }
}

void ZoEffect::SetConfig(const Effect& record) {
    // A pooled object may have served another record: nothing of it is kept.
    const Effect kept = record;
    // The reset below would replace the handler list, so it is set aside and put back. Handlers
    // added before SetConfig stay registered, and raisers already handed out still share the list.
    std::shared_ptr<HandlerList> handlers = std::move(_completed);
    *this = ZoEffect();
    _completed = std::move(handlers);
    config = kept;

    const EffectTweenConfig& t = config.tweenConfig;
    ReadFloat(t.duration, duration, 0.001);
    ReadFloat(t.delay, delay, 0.001);
    ReadFloat(t.repeatDelay, repeatDelay, 0.001);
    ReadFloat(config.intensity, intensity, 2000);
    ReadInt(t.repeat, repeat);
    if (t.yoyo) yoyo = FlagOrTrue(t.yoyo);
    ReadFloat(t.props.alpha, toAlpha);
    ReadFloat(config.fromAlpha, fromAlpha);
    ReadFloat(t.props.x, x);
    ReadFloat(t.props.y, y);
    ReadFloat(t.props.angle, angle, -1);
    ReadFloat(t.props.scaleX, scaleX);
    ReadFloat(t.props.scaleY, scaleY);

    // A record counts repeats after the first run, while the sequence counts runs, and a yoyo
    // needs two loops for each there-and-back. With repeat 2 this gives 3 loops, or 6 with yoyo; a
    // negative repeat becomes -1 in both cases.
    loops = repeat + 1;
    if (repeat < 0)
        loops = -1;
    else if (yoyo)
        loops = 2 * (repeat + 1);
}

void ZoEffect::ClearEvent() {
    // Tweens already started hold the old list: emptied, it reaches nobody.
    _completed->clear();
    // Handlers added from here on go into a list that no earlier closure holds.
    _completed = std::make_shared<HandlerList>();
}

// Iterates over a copy because a handler may add, remove or clear handlers while it runs; such a
// change takes effect from the next raise.
void ZoEffect::Raise(const std::shared_ptr<HandlerList>& list) {
    if (!list) return;
    const HandlerList snapshot = *list;
    for (const EffectHandler& h : snapshot)
        if (h && *h) (*h)();
}

void ZoEffect::RaiseCompleted() { Raise(_completed); }

// Captures the shared list and not this object, so the closure stays valid after the effect is
// reused or destroyed.
std::function<void()> ZoEffect::CompletionRaiser() const {
    return [list = _completed] { Raise(list); };
}

std::shared_ptr<Engine::Sequence> ZoEffect::StartLooped(const TweenCallback& cb, TweenMaker make,
                                                        std::function<void()> onStart) {
    // The closures copy what they need: this object may serve another effect before they run.
    auto start = [cb, make = std::move(make), onStart = std::move(onStart), raise = CompletionRaiser(),
                  loops = loops, yoyo = yoyo, repeatDelay = repeatDelay]() {
        auto seq = Engine::TweenManager::Default().NewSequence();
        seq->SetLoops(loops, yoyo ? Engine::LoopType::Yoyo : Engine::LoopType::Restart);
        if (auto tween = make ? make() : nullptr) seq->Append(std::move(tween));
        // The wait is part of the looped sequence, so it belongs to every loop and not just to the
        // gaps between them.
        seq->AppendInterval(repeatDelay);
        if (onStart) seq->OnStart(onStart);
        seq->OnComplete(raise);
        if (cb) cb(seq);
        return seq;
    };
    // Without a delay the caller gets the looped sequence itself. With one it gets the wait, and
    // cb receives the looped sequence later, when the wait completes.
    if (delay <= 0) return start();
    auto wait = Engine::TweenManager::Default().NewSequence();
    wait->AppendInterval(delay);
    wait->OnComplete([start] { start(); });
    return wait;
}

std::shared_ptr<Engine::Sequence> ZoEffect::CompleteAtOnce() {
    RaiseCompleted();
    return nullptr;
}

Engine::UI::Label* ZoEffect::TypingLabel(ZoGameObject* component) {
    auto* text = dynamic_cast<ZoText*>(component);
    return text && !text->IsDestroyed() ? text->GetText() : nullptr;
}

void ZoEffect::PrepareTyping(ZoGameObject* component) {
    if (Engine::UI::Label* label = TypingLabel(component)) label->SetText("");
}

std::shared_ptr<Engine::Sequence> ZoEffect::StartTyping(ZoGameObject* component, const TweenCallback& cb,
                                                       float seconds, bool perCharacter) {
    Engine::UI::Label* label = TypingLabel(component);
    if (!label) return CompleteAtOnce();
    // The text comes from the element because PrepareTyping may already have emptied the label.
    // The static_cast holds since TypingLabel returns a label for a ZoText and nothing else.
    const std::string full = static_cast<ZoText*>(component)->GetPrevText();
    // At 0.05 seconds per character, a text of 20 characters takes 1 second.
    if (perCharacter) seconds *= static_cast<float>(Engine::Utf8::Length(full));
    label->SetText("");
    auto tween = Engine::Tweens::TypeText(*label, full, seconds);
    // Every character takes the same time.
    tween->SetEase(Engine::Ease::Linear);
    tween->OnComplete(CompletionRaiser());
    // The tween is handed over through cb alone; the null result means there is no sequence to
    // follow.
    if (cb) cb(tween);
    return nullptr;
}

}  // namespace Render::Components::Effects
