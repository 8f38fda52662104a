/*
 * Animates a canvas group's alpha by giving StartLooped one closure that makes the fade tween and
 * one that sets the starting alpha.
 */
#include "Render/Components/Effects/FadeIn.h"

#include "Engine/Scene/Ref.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Render/Components/GameObjects/ZoGameObject.h"
#include "Render/Utils/Float.h"

namespace Render::Components::Effects {

std::shared_ptr<Engine::Sequence> FadeIn::Start(ZoGameObject* component, const TweenCallback& cb) {
    Engine::UI::CanvasGroup* group = component ? component->GetCanvasGroup() : nullptr;
    if (!group) return CompleteAtOnce();
    // The closures look the group up again through this reference, since it may be gone by the
    // time they run; the tween closure then returns none.
    Engine::Ref<Engine::UI::CanvasGroup> ref(group);
    const float from = Float::FromString(config.fromAlpha.value_or(""));
    return StartLooped(
        cb,
        [ref, to = toAlpha, seconds = duration]() -> std::shared_ptr<Engine::Tween> {
            Engine::UI::CanvasGroup* g = ref.Get();
            return g ? Engine::Tweens::Fade(*g, to, seconds) : nullptr;
        },
        [ref, from] {
            Engine::UI::CanvasGroup* g = ref.Get();
            if (g && from >= 0) g->alpha = from;
        });
}

}  // namespace Render::Components::Effects
