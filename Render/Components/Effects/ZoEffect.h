#pragma once
// Base of the effect kinds: the record's tween settings read into typed fields, and the completion
// event. Times are in seconds.
#include <memory>
#include <vector>

#include "Render/Components/Effects/IEffect.h"

namespace Engine::UI {
class Label;
}

namespace Render::Components::Effects {

class ZoEffect : public IEffect {
public:
    Effect config;
    float duration = 0;
    float delay = 0;
    float repeatDelay = 0;
    int loops = 0;
    int repeat = 0;
    bool yoyo = false;
    float fromAlpha = 0;
    float toAlpha = 0;
    float intensity = 0;
    // Offsets of a move in stage units; decimals are kept so the tween and the write-back agree.
    float x = 0;
    float y = 0;
    float angle = 0;
    float scaleX = 0;
    float scaleY = 0;

    void AddOnEffectCompleted(const EffectHandler& handler) override;
    void RemoveOnEffectCompleted(const EffectHandler& handler) override;
    std::string GetZoType() const override { return "ZoEffect"; }
    void Prepare(ZoGameObject*) override {}
    std::shared_ptr<Engine::Sequence> Start(ZoGameObject*, const TweenCallback&) override { return nullptr; }
    // Starts from the defaults, then takes each field whose text is present (unreadable gives 0).
    void SetConfig(const Effect& record) override;
    void ClearEvent() override;

    std::size_t HandlerCount() const { return _completed->size(); }

protected:
    using HandlerList = std::vector<EffectHandler>;
    using TweenMaker = std::function<std::shared_ptr<Engine::Tween>()>;

    // Runs the handlers added so far.
    void RaiseCompleted();
    // Raises the completion event for the handlers present now; after ClearEvent it does nothing, so
    // a tween of an earlier start cannot reach the handlers of a later one.
    std::function<void()> CompletionRaiser() const;

    // The run of the tween kinds: after `delay`, a sequence of `loops` loops (yoyo or restart) of the
    // tween `make` builds followed by a `repeatDelay` wait; it goes to `cb` and its completion raises
    // the event. Returns the sequence, or the wait before it.
    std::shared_ptr<Engine::Sequence> StartLooped(const TweenCallback& cb, TweenMaker make,
                                                  std::function<void()> onStart = {});
    // No target: the event at once, no tween.
    std::shared_ptr<Engine::Sequence> CompleteAtOnce();
    // The typewriters: the label of a text element, none for any other element.
    static Engine::UI::Label* TypingLabel(ZoGameObject* component);
    // Empties the label, so nothing shows before the typing starts.
    static void PrepareTyping(ZoGameObject* component);
    // Types the element's whole text in over `seconds` (per character with `perCharacter`).
    std::shared_ptr<Engine::Sequence> StartTyping(ZoGameObject* component, const TweenCallback& cb, float seconds,
                                                  bool perCharacter);

private:
    static void Raise(const std::shared_ptr<HandlerList>& list);

    std::shared_ptr<HandlerList> _completed = std::make_shared<HandlerList>();
};

}  // namespace Render::Components::Effects
