/*
 * Turns effect descriptions into running tweens and animations, and builds the scene's enter and
 * exit transitions on top of them. Scene-wide effects go through RunEffects, which collects the
 * tweens it starts in one shared list and polls until none is active. Element effects take another
 * path: PrepareElementEffects registers animations in the scene's list, RunElementEffects plays
 * them later, and the stop and completion methods work on that same list. The transitions only run
 * jobs, but ExitTransition also recycles or clears the scene.
 */
#include "Engine/Core/Async.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/ColorText.h"
#include "Engine/UI/Image.h"
#include "Render/Components/Effects/Animation.h"
#include "Render/Components/GameObjects/ZoGameObject.h"
#include "Render/Models/AbstractBaseScene.h"
#include "Render/Models/Game.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/Utils/Color.h"
#include "Render/Utils/Float.h"
#include "Render/View/ViewObjects/ZoSceneViewObject.h"

namespace Render {

namespace {

// The tweens one scene-effect run started; the run ends once none of them is active, whether it
// completed or was killed (its target destroyed, the tween engine reset).
using TweenList = ZoScene::TweenListPtr;

// A null entry counts as ended and an empty list is ended at once, so a run that started no tween
// does not wait.
bool AllEnded(const TweenList& tweens) {
    for (const auto& t : *tweens)
        if (t && t->IsActive()) return false;
    return true;
}

// Effect times are text in milliseconds while tweens take seconds: "250" becomes 0.25.
float Seconds(const OptStr& ms) { return Float::FromString(ms.value_or("")) / 1000.0f; }

// Text that gives no valid color falls back to alpha 0, which makes the flash invisible instead of
// failing.
Engine::UI::Color FlashColor(const OptStr& text) {
    return Engine::UI::ColorText::FromHex(Color::ToHex(text.value_or(""))).value_or(Engine::UI::Color{0, 0, 0, 0});
}

}  // namespace

// The list is shared because a tween callback may add to it after this method has returned. An
// unknown kind, or a missing target object, starts nothing.
void ZoScene::StartSceneEffect(const Effect& effect, const TweenListPtr& started) {
    const Effect e = Components::Animation::FormattedTweenConfig(effect, nullptr, props);
    const float delay = Seconds(e.tweenConfig.delay);
    const float duration = Seconds(e.tweenConfig.duration);
    Engine::Object* root = rootGameObject.Get();
    Engine::Object* sub = subGameObject.Get();
    const std::string kind = e.forString.value_or("");
    // Captures by reference, so it may only be called while this method runs; StartFlash does so
    // before returning.
    const auto add = [&](std::shared_ptr<Engine::Tween> tween) {
        if (!tween) return;
        tween->SetDelay(delay);
        started->push_back(std::move(tween));
    };

    if (kind == "fadeIn" || kind == "fadeOut") {
        if (!root) return;
        auto* group = root->GetComponent<Engine::UI::CanvasGroup>();
        if (!group) group = root->AddComponent<Engine::UI::CanvasGroup>();
        if (kind == "fadeOut") return add(Engine::Tweens::Fade(*group, 0, duration));
        // Transparent when the delay ends, then back in over the duration.
        Engine::Ref<Engine::UI::CanvasGroup> ref(group);
        // This zero-length fade carries the delay, so the fade back needs none. With delay 500 and
        // duration 300, alpha drops to 0 at 0.5 s and is back at 1 at 0.8 s.
        auto hide = Engine::Tweens::Fade(*group, 0, 0);
        // The group may be destroyed during the delay, hence the checked reference. Adding the
        // second tween to the same list makes RunEffects wait for it too.
        hide->OnComplete([ref, duration, started] {
            if (auto* g = ref.Get()) started->push_back(Engine::Tweens::Fade(*g, 1, duration));
        });
        add(hide);
    } else if (kind == "shake") {
        // Shake and zoom act on the sub object while the fades act on the root, so they can run
        // together without driving the same object.
        if (!sub) return;
        const float i = Float::FromString(e.intensity.value_or(""));
        Engine::ShakeSettings shake;
        shake.duration = duration;
        // An intensity of 0.01 gives a strength of 20 on x and y; z stays 0, which keeps the shake
        // in the plane.
        shake.strength = {2000 * i, 2000 * i, 0};
        shake.vibrato = 100;
        shake.randomness = 90;
        shake.snapping = false;
        shake.fadeOut = true;
        add(Engine::Tweens::ShakePosition(*sub, shake));
    } else if (kind == "zoomIn" || kind == "scale" || kind == "zoomOut") {
        if (!sub) return;
        const float z = Float::FromString(e.tweenConfig.props.zoom.value_or(""));
        // The three kinds share one tween, and only the configured value sets the direction: from
        // scale 1, a zoom of 1.5 enlarges and 0.5 shrinks.
        add(Engine::Tweens::Scale(*sub, {z, z, 1}, duration));
    } else if (kind == "flash") {
        StartFlash(effect, duration, add);
    }
}

// Covers the configured scene size with a colored image and fades it to transparent. The tween
// owns the image's lifetime through its callbacks.
void ZoScene::StartFlash(const Effect& effect, float duration,
                         const std::function<void(std::shared_ptr<Engine::Tween>)>& add) {
    Engine::Object* light = Engine::Object::Create("Light");
    light->Transform().sizeDelta = {static_cast<float>(config.width), static_cast<float>(config.height)};
    auto* image = light->AddComponent<Engine::UI::Image>();
    image->color = FlashColor(effect.flashColor);
    Engine::Ref<Engine::Object> lightRef(light);
    Engine::Ref<Engine::Object> rootRef = rootGameObject;
    auto tween = Engine::Tweens::Fade(*image, 0, duration);
    // Attached to the root only when the tween starts, so the full color does not cover the scene
    // during the delay. Either object may be gone by then.
    tween->OnStart([lightRef, rootRef] {
        Engine::Object* l = lightRef.Get();
        Engine::Object* r = rootRef.Get();
        if (l && r) l->SetParent(r);
    });
    // Removed once its fade ends, and also when the fade is cut short.
    tween->OnKill([lightRef] {
        if (Engine::Object* l = lightRef.Get()) Engine::Destroy(l);
    });
    add(tween);
}

// The waiting loop uses only the shared tween list, not the scene's members.
Engine::Task<void> ZoScene::RunEffects(List<Effect> effects) {
    if (!effects || effects->empty()) co_return;
    TweenList started = std::make_shared<std::vector<std::shared_ptr<Engine::Tween>>>();
    bool any = false;
    for (const Effect& effect : *effects) {
        if (effect.type != "animate") continue;
        any = true;
        StartSceneEffect(effect, started);
    }
    if (!any) co_return;
    while (!AllEnded(started)) co_await Engine::Delay(10);
}

// Returns null when no effect remains to play. Otherwise the animation is prepared and registered
// but not yet played.
std::shared_ptr<Components::Animation> ZoScene::PrepareElementEffects(const std::shared_ptr<ZoGameObject>& elObj,
                                                                      const List<Effect>& effects) {
    if (!elObj || !effects || effects->empty()) return nullptr;
    auto list = MakeList<Effect>();
    for (const Effect& effect : *effects) {
        if (effect.dryrun && FlagOrTrue(effect.dryrun)) continue;
        if (effect.type == "animate") {
            list->push_back(effect);
        } else if (effect.type == "pack") {
            const AppPack* found = nullptr;
            if (const List<AppPack>& packs = Game::staticData.app.packs) {
                for (const AppPack& pack : *packs) {
                    // There is no break, so the last pack with a matching key wins.
                    if (pack.type == "effects" && effect.key && pack._cid == effect.key) found = &pack;
                }
            }
            // Pack effects are appended as they are, without the dryrun and type checks above, so
            // a pack inside a pack is not expanded.
            if (found && found->effects) list->insert(list->end(), found->effects->begin(), found->effects->end());
        }
    }
    if (list->empty()) return nullptr;
    auto animation = std::make_shared<Components::Animation>(elObj, list, props);
    animation->Prepare();
    animations.push_back(animation);
    return animation;
}

void ZoScene::RunElementEffects() {
    // Walks a copy, so that playing an animation may change the member list without breaking the
    // loop.
    for (const auto& a : std::vector<std::shared_ptr<Components::Animation>>(animations)) {
        if (a) a->PlayAnim();
    }
}

// Without kill the completed animations stay registered, and IsAllAnimationCompleted can still ask
// them; with kill the list is emptied.
void ZoScene::StopAllAnimations(bool kill) {
    for (const auto& a : std::vector<std::shared_ptr<Components::Animation>>(animations)) {
        if (a) a->CompleteAnim(kill);
    }
    if (kill) animations.clear();
}

// Only an unfinished typewriter holds the scene back; other running animations are ignored.
bool ZoScene::IsAllAnimationCompleted() const {
    for (const auto& a : animations) {
        if (a && a->HasTypewriter() && !a->IsCompleted()) return false;
    }
    return true;
}

Engine::Task<void> ZoScene::EnterTransition() {
    const List<Job> jobs = SceneTransitionJobs(model ? model->BeforeMount() : nullptr, true);
    if (!jobs->empty()) co_await RunJobsAsync(jobs);
}

// The local reference keeps the scene alive through recycling and up to the callback, which runs
// whether or not there were transition jobs.
Engine::Task<void> ZoScene::ExitTransition(Action callback) {
    std::shared_ptr<ZoScene> keep = weak_from_this().lock();
    ZoSceneViewObject* view = _sceneViewObj.Get();
    if (view) {
        if (Engine::UI::Image* image = view->GetUIImage()) image->color = {0, 0, 0, 1};
    }
    if (exitTransitionJobs.empty()) {
        RecycleOrClear();
    } else {
        if (_type == "scene" && view) view->SetSortingOrder(11);
        co_await RunJobsAsync(MakeList(exitTransitionJobs));
        // A transition job normally recycles the scene when its effects end; one that was inactive,
        // failed or started nothing must not leave the black background over the entering scene.
        if (runningTransitions == 0) RecycleOrClear();
    }
    if (callback) callback();
}

}  // namespace Render
