#pragma once
// The effects of one element: built from its effect records, they prepare it, play together, and
// write their end state back into the element record when each ends, so a re-render keeps it.
//
// Lifetime: the animation holds its element weakly; handlers that run after the animation or the
// element is gone do nothing.
#include <functional>
#include <memory>
#include <vector>

#include "Render/Components/Effects/IEffect.h"
#include "Render/Structs/RecordTypes.h"

namespace Render {
class ZoGameObject;
}

namespace Render::Components {

class Animation {
public:
    using CompleteHandler = std::function<void(Animation&)>;

    Animation(const std::shared_ptr<ZoGameObject>& component, const List<Effect>& effects, JsonMap variable);
    ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    std::vector<std::shared_ptr<Engine::Tween>> _sequences;
    std::vector<std::shared_ptr<Engine::Tween>> _tweens;
    std::weak_ptr<ZoGameObject> _component;
    std::vector<std::shared_ptr<Effects::IEffect>> _effects;
    bool _resetToEnd = false;
    bool _kill = false;
    std::vector<Effect> _effectConfigList;
    JsonMap variable;
    std::vector<CompleteHandler> OnAnimationComplete;
    int _completeCounter = 0;
    bool isPlaying = false;

    // Prepare of every effect, in order (typewriters empty their texts).
    void Prepare();
    // Starts every effect, in order.
    void PlayAnim();
    bool IsCompleted() const { return _completeCounter <= 0; }
    bool HasTypewriter() const;
    // Jumps every tween to its end (with `kill` they are also ended and the lists emptied), drops
    // the effects and raises OnAnimationComplete. Tweens that start afterwards end at once.
    void CompleteAnim(bool kill);
    void SetEffectWait() { ++_completeCounter; }
    void SetAllEffectComplete();

    // A copy of the record with its tween targets evaluated and turned from web layout into stage
    // values; without an element, percentages refer to the design size.
    static Effect FormattedTweenConfig(const Effect& config, ZoGameObject* component, const JsonMap& variable);

private:
    void StartEffect(const std::shared_ptr<Effects::IEffect>& effect);
    void RaiseComplete();
    // Clears and gives back every effect not given back yet.
    void HandBackRemaining();
    ZoGameObject* Component() const;

    std::string _elId;
    std::string _poolKey;
    // Effects given back to their pool: no longer this animation's to clear or start.
    std::vector<const Effects::IEffect*> _handedBack;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Render::Components
