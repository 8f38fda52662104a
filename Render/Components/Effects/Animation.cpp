/*
 * Turns effect records into pooled effect objects, starts them together and counts them down to
 * one completion event. The constructor formats each record, takes an effect from the factory and
 * registers the write-back; StartEffect adds the handlers that count and recycle, then starts the
 * effect, whose tweens arrive through a callback. CompleteAnim forces the end through the same
 * lists. Because effects go back to shared pools, _handedBack records those that this animation
 * must no longer touch.
 */
#include "Render/Components/Effects/Animation.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "Engine/Core/Invariant.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/UI/Layout.h"
#include "Render/Components/Effects/EffectFactory.h"
#include "Render/Components/GameObjects/ZoGameObject.h"
#include "Render/Models/TypeString.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/Utils/Float.h"
#include "Render/Utils/LogLog.h"
#include "Render/Utils/StringExtension.h"

namespace Render::Components {

using Effects::EffectFactory;
using Effects::IEffect;

namespace {

std::string Text(float v) { return Engine::Invariant::FormatFloat(v); }

// The reading of an offset that both the move's tween and the write-back use.
double Offset(const OptStr& text) { return text ? Engine::Invariant::ParseDouble(*text).value_or(0) : 0; }

bool Contains(const std::string& text, char c) { return text.find(c) != std::string::npos; }

// Template text of one tween target; none stays none.
OptStr Evaluate(const OptStr& value, const JsonMap& variable) {
    if (!value) return value;
    try {
        return TypeString::Stringlize(*value, variable.get());
    } catch (const std::exception& e) {
        LogLog::Error(e.what());
        // A template that fails to evaluate keeps its raw text, so the remaining targets and
        // effects are still processed.
        return value;
    }
}

Engine::Vector2 ParentSize(ZoGameObject* component) {
    Engine::Object* container = component ? component->GetGameObject() : nullptr;
    Engine::Object* parent = container ? container->Parent() : nullptr;
    if (!parent) return ZoGameObject::DesignSize();
    return Engine::UI::Layout::Rect(*parent).Size();
}

// A pixel target as a factor of the current size; unchanged while the element has no size yet.
std::string ScaleFactor(float target, float size, float scale) {
    // The current scale is divided out as well: a target of 300 on a size of 100 at scale 1.5
    // gives 2. The division may yield infinity or NaN for a zero size or scale; the check on the
    // next line turns that into "1".
    const float f = target / size / scale;
    return size != 0 && scale != 0 && std::isfinite(f) ? Text(f) : "1";
}

// The end state of an effect written into the element record, which is then rendered again.
void WriteBack(const Effect& formatted, const std::weak_ptr<ZoGameObject>& weak) {
    std::shared_ptr<ZoGameObject> el = weak.lock();
    if (!el || el->IsDestroyed()) return;
    const EffectTweenConfig& t = formatted.tweenConfig;
    // With yoyo present and on nothing is written, so the record keeps the values it had before
    // the effect.
    if (t.yoyo && FlagOrTrue(t.yoyo)) return;

    const Element current = el->GetConfig();
    Element patch;
    if (formatted.toAlpha) {
        patch.style.alpha = formatted.toAlpha;
        patch.style.opacity = formatted.toAlpha;
    }
    if (t.props.x) patch.x = Text(static_cast<float>(Offset(t.props.x) + ZoElementConfig::ReadDecimal(current.x)));
    // The formatted y is already negated for the stage, so subtracting it returns to web layout: a
    // record offset of 30 is stored as -30, and a current y of 100 becomes 100 - (-30) = 130.
    if (t.props.y) patch.y = Text(static_cast<float>(ZoElementConfig::ReadDecimal(current.y) - Offset(t.props.y)));

    const std::string kind = formatted.forString.value_or("");
    Engine::Object* rectObject = el->_rectTransform.Get();
    if (rectObject && kind.starts_with("scale")) {
        Engine::Vector2 size = Engine::UI::Layout::Rect(*rectObject).Size();
        const std::string type = el->GetZoType();
        if (type == "component" || type == "group" || type == "spine") {
            const Engine::Vector3 s = rectObject->Transform().localScale;
            // For these types the local scale is folded into the size; the absolute value keeps a
            // mirrored element positive, so a width of 100 at scale -1.5 is written as 150.
            size = {size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
        }
        patch.style.width = Text(size.x);
        patch.style.height = Text(size.y);
    }
    if (rectObject && kind.starts_with("rotate")) {
        // Stage rotation back to a web angle: -90 stays -90 after fmod, becomes 270, and is
        // written as 360 - 270 = 90. The result lies above 0 and up to 360, so no rotation is
        // written as 360.
        float z = std::fmod(rectObject->Transform().localRotation, 360.0f);
        if (z < 0) z += 360.0f;
        patch.style.angle = Text(360.0f - z);
    }

    el->PatchConfig(patch);
    ZoScene* scene = el->GetScene();
    // An element without a scene is still rendered; only a destroyed scene suppresses it.
    if (!(scene && scene->isDestroyed)) el->Render(nullptr, false, false);
}

}  // namespace

Animation::Animation(const std::shared_ptr<ZoGameObject>& component, const List<Effect>& effects, JsonMap variable_)
    : _component(component), variable(std::move(variable_)) {
    if (effects) _effectConfigList = *effects;
    ZoGameObject* el = component.get();
    _elId = el ? el->GetId() : "";
    ZoScene* scene = el ? el->GetScene() : nullptr;
    _poolKey = (scene ? scene->GetId() : std::string()) + _elId;

    for (const Effect& record : _effectConfigList) {
        const Effect formatted = FormattedTweenConfig(record, el, variable);
        const std::string name = StringExtension::ToLower(formatted.forString.value_or(""), 0);
        std::shared_ptr<IEffect> effect = EffectFactory::Get(_poolKey, name);
        // Unknown effect names are skipped, so _effects can be shorter than _effectConfigList and
        // their indexes need not match.
        if (!effect) continue;
        effect->SetConfig(formatted);
        _effects.push_back(effect);
        // The handler owns a copy of the formatted record and a weak element reference, and does
        // not use this animation.
        effect->AddOnEffectCompleted(
            Effects::MakeEffectHandler([formatted, weak = _component] { WriteBack(formatted, weak); }));
    }
}

Animation::~Animation() {
    try {
        HandBackRemaining();
    } catch (const std::exception&) {
        // A destructor does not throw; the objects are simply freed.
    }
}

// Handlers are cleared before recycling, because the pool may give the object to another element
// next, and old handlers would then act on the wrong one.
void Animation::HandBackRemaining() {
    for (const auto& effect : _effects) {
        if (std::find(_handedBack.begin(), _handedBack.end(), effect.get()) != _handedBack.end()) continue;
        effect->ClearEvent();
        EffectFactory::Recycle(_elId, effect);
    }
}

// The temporary shared ownership ends on return, so the raw pointer is for immediate use and must
// not be stored.
ZoGameObject* Animation::Component() const {
    std::shared_ptr<ZoGameObject> el = _component.lock();
    return el && !el->IsDestroyed() ? el.get() : nullptr;
}

void Animation::Prepare() {
    ZoGameObject* el = Component();
    for (const auto& effect : std::vector(_effects)) effect->Prepare(el);
}

bool Animation::HasTypewriter() const {
    return std::any_of(_effects.begin(), _effects.end(),
                       [](const auto& e) { return e->GetZoType().find("typewriter") != std::string::npos; });
}

void Animation::PlayAnim() {
    isPlaying = true;
    // Walks a copy, because a completion handler that calls CompleteAnim empties _effects during
    // the loop.
    for (const auto& effect : std::vector(_effects)) StartEffect(effect);
}

void Animation::StartEffect(const std::shared_ptr<IEffect>& effect) {
    // An effect already given back may be serving another element by now.
    if (std::find(_handedBack.begin(), _handedBack.end(), effect.get()) != _handedBack.end()) return;
    // Counting and registering come before Start, so that a completion raised inside that call is
    // already accounted for.
    ++_completeCounter;
    // Expires together with the animation; the callbacks below capture a bare this and must test
    // it before touching a member.
    const std::weak_ptr<int> life = _life;
    // The effect stores the handler, so a strong pointer in it would make a cycle and keep the
    // effect alive.
    const std::weak_ptr<IEffect> weakEffect = effect;
    effect->AddOnEffectCompleted(Effects::MakeEffectHandler([this, life] {
        if (life.expired()) return;
        --_completeCounter;
        if (_completeCounter <= 0) RaiseComplete();
    }));
    effect->AddOnEffectCompleted(Effects::MakeEffectHandler([this, life, weakEffect] {
        std::shared_ptr<IEffect> e = weakEffect.lock();
        if (life.expired() || !e) return;
        if (std::find(_handedBack.begin(), _handedBack.end(), e.get()) != _handedBack.end()) return;
        _handedBack.push_back(e.get());
        EffectFactory::Recycle(_elId, e);
    }));

    auto cb = [this, life, weakEffect](const std::shared_ptr<Engine::Tween>& tween) {
        if (life.expired() || !tween) return;
        // Stored before the _resetToEnd test, so the tween is within reach of a later
        // CompleteAnim.
        _tweens.push_back(tween);
        if (!_resetToEnd) return;
        tween->Complete();
        std::shared_ptr<IEffect> e = weakEffect.lock();
        // Skipped for an effect already handed back, whose handlers may belong to another element
        // by now.
        if (e && std::find(_handedBack.begin(), _handedBack.end(), e.get()) == _handedBack.end()) e->ClearEvent();
        if (_kill) tween->Kill();
    };
    if (std::shared_ptr<Engine::Sequence> seq = effect->Start(Component(), cb)) _sequences.push_back(seq);
}

void Animation::CompleteAnim(bool kill) {
    // Both flags are set before any tween is completed, since the callback in StartEffect reads
    // them for tweens created meanwhile.
    _resetToEnd = true;
    _kill = kill;
    auto finish = [kill](std::vector<std::shared_ptr<Engine::Tween>>& list) {
        // Completing a waiting sequence starts its tween, which is appended to the lists meanwhile.
        for (const auto& t : std::vector(list)) {
            if (!t) continue;
            t->Complete();
            if (kill) t->Kill();
        }
        if (kill) list.clear();
    };
    // Sequences go first: the tweens they create are then in _tweens when that list is walked.
    finish(_sequences);
    finish(_tweens);
    // Clearing handlers before the tweens are completed would cut off the write-backs of effects
    // that end there.
    HandBackRemaining();
    _effects.clear();
    // Holds raw pointers that only mean something next to _effects, so both lists are emptied
    // together.
    _handedBack.clear();
    _completeCounter = 0;
    RaiseComplete();
}

// Leaves the tweens alone. Effects still running count down later and take the counter below 0,
// which IsCompleted also accepts.
void Animation::SetAllEffectComplete() {
    _completeCounter = 0;
    RaiseComplete();
}

void Animation::RaiseComplete() {
    // A copy lets a handler add or remove handlers while the event is raised.
    for (const auto& handler : std::vector(OnAnimationComplete))
        if (handler) handler(*this);
}

Effect Animation::FormattedTweenConfig(const Effect& config, ZoGameObject* component, const JsonMap& variable) {
    Effect out = config;
    EffectTweenConfigProps& p = out.tweenConfig.props;
    Engine::Object* rectObject = component ? component->_rectTransform.Get() : nullptr;

    for (OptStr* axis : {&p.x, &p.y}) {
        const OptStr text = Evaluate(*axis, variable);
        // An absent target stays absent, and WriteBack then leaves that axis of the record alone.
        if (!text) continue;
        float v = Float::FromString(*text);
        if (Contains(*text, '%')) {
            const Engine::Vector2 parent = ParentSize(component);
            // For example, 25% of a parent 800 wide gives x = 200, and 50% of a height of 600
            // gives 300, negated below to -300.
            v = v / 100 * (axis == &p.x ? parent.x : parent.y);
        }
        if (axis == &p.y) v = -v;  // web layout counts downwards
        *axis = Text(v);
    }
    for (OptStr* axis : {&p.scaleX, &p.scaleY}) {
        const OptStr text = Evaluate(*axis, variable);
        if (!text) continue;
        const float v = Float::FromString(*text);
        // A percentage is already a factor, 150% giving 1.5; a plain number is a pixel target and
        // needs the current size.
        if (Contains(*text, '%')) {
            *axis = Text(v / 100);
            continue;
        }
        // Without a rect object the size stays 0, which makes ScaleFactor return "1".
        float size = 0;
        float scale = 1;
        if (rectObject) {
            const Engine::Vector2 rect = Engine::UI::Layout::Rect(*rectObject).Size();
            const Engine::Vector3 s = rectObject->Transform().localScale;
            size = axis == &p.scaleX ? rect.x : rect.y;
            scale = axis == &p.scaleX ? s.x : s.y;
        }
        *axis = ScaleFactor(v, size, scale);
    }
    p.angle = Evaluate(p.angle, variable);

    // A uniform scale replaces both axis factors worked out above: 80% gives 0.8 for each, and
    // text without a percent sign counts as 1. A factor of zero or less becomes 1 for the axes,
    // while zoom keeps it unchanged.
    if (out.scale) {
        float s = Contains(*out.scale, '%') ? Float::FromString(*out.scale) / 100 : 1;
        const std::string xy = Text(s > 0 ? s : 1);
        p.scaleX = xy;
        p.scaleY = xy;
        p.zoom = Text(s);
    }
    // The record's own toAlpha takes precedence over an alpha among the tween targets.
    if (out.toAlpha) p.alpha = out.toAlpha;
    return out;
}

}  // namespace Render::Components
