#include "Render/Components/Effects/Animation.h"
#include "Render/Components/GameObjects/ZoGameObject.h"
#include "Render/Models/AbstractBaseScene.h"
#include "Render/Models/Game.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/View/ViewObjects/ZoSceneViewObject.h"

namespace Render {

// Scene-wide effect kinds have no implementation here: no scene effect starts.
Engine::Task<void> ZoScene::RunEffects(List<Effect>) { co_return; }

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
                    if (pack.type == "effects" && effect.key && pack._cid == effect.key) found = &pack;
                }
            }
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
    for (const auto& a : std::vector<std::shared_ptr<Components::Animation>>(animations)) {
        if (a) a->PlayAnim();
    }
}

void ZoScene::StopAllAnimations(bool kill) {
    for (const auto& a : std::vector<std::shared_ptr<Components::Animation>>(animations)) {
        if (a) a->CompleteAnim(kill);
    }
    if (kill) animations.clear();
}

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
    }
    if (callback) callback();
}

}  // namespace Render
