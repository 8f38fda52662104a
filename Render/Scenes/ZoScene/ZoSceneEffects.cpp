#include "Render/Components/Effects/Animation.h"
#include "Render/Components/GameObjects/ZoGameObject.h"
#include "Render/Models/AbstractBaseScene.h"
#include "Render/Scenes/Jobs/ZoJobFactory.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/View/ViewObjects/ZoSceneViewObject.h"

namespace Render {

namespace {

List<Job> TransitionJobs(const List<Job>& jobs) {
    auto out = MakeList<Job>();
    if (!jobs) return out;
    for (const Job& j : *jobs) {
        if (j.type == "sceneTransition") out->push_back(j);
    }
    return out;
}

}  // namespace

// Scene-wide effect kinds have no implementation here: no scene effect starts.
Engine::Task<void> ZoScene::RunEffects(const List<Effect>&) { co_return; }

// No element effect kind is available here: elements get no animation.
std::shared_ptr<Components::Animation> ZoScene::PrepareElementEffects(const std::shared_ptr<ZoGameObject>&,
                                                                      const List<Effect>&) {
    return nullptr;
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
    const List<Job> jobs = TransitionJobs(model ? model->BeforeMount() : nullptr);
    if (!jobs->empty()) co_await RunJobsAsync(jobs);
}

Engine::Task<void> ZoScene::ExitTransition(Action callback) {
    std::shared_ptr<ZoScene> keep = weak_from_this().lock();
    ZoSceneViewObject* view = _sceneViewObj.Get();
    if (view) {
        if (Engine::UI::Image* image = view->GetUIImage()) image->color = {0, 0, 0, 1};
    }
    // Without a transition job class nothing would ever recycle the leaving scene.
    if (exitTransitionJobs.empty() || !ZoJobFactory::HasClass("sceneTransition")) {
        RecycleOrClear();
    } else {
        if (_type == "scene" && view) view->SetSortingOrder(11);
        co_await RunJobsAsync(MakeList(exitTransitionJobs));
    }
    if (callback) callback();
}

}  // namespace Render
