/*
 * Runs scene effects while keeping the scene's runningTransitions count balanced. A deferred job
 * holds one count from ExecuteAsync until Execute, where Run's Playing object takes over until the
 * effects end.
 */
#include "Render/Scenes/Jobs/SceneTransitionJob/ZoSceneTransitionJob.h"

#include "Render/Scenes/ZoScene/ZoScene.h"

namespace Render {

namespace {

// Counts the transition as playing on its scene while it lives.
class Playing {
public:
    // raw_ serves a scene that no shared_ptr owns; otherwise Get locks weak_ and gives null once
    // the scene is gone, so the count is skipped.
    explicit Playing(ZoScene* scene) : weak_(scene->weak_from_this()), raw_(weak_.expired() ? scene : nullptr) {
        if (ZoScene* s = Get()) ++s->runningTransitions;
    }
    ~Playing() {
        if (ZoScene* s = Get()) --s->runningTransitions;
    }
    Playing(const Playing&) = delete;
    Playing& operator=(const Playing&) = delete;

private:
    ZoScene* Get() const {
        if (raw_) return raw_;
        auto s = weak_.lock();
        return s.get();
    }
    // Declared before raw_, whose initializer reads it.
    std::weak_ptr<ZoScene> weak_;
    ZoScene* raw_;
};

}  // namespace

Engine::Task<void> ZoSceneTransitionJob::ExecuteAsync(ZoScene* scene) {
    if (scene && IsDeferred()) {
        _deferredOn = scene->weak_from_this();
        if (auto s = _deferredOn.lock()) ++s->runningTransitions;
    }
    return ZoAwaitedJob::ExecuteAsync(scene);
}

void ZoSceneTransitionJob::Execute(ZoScene* scene) {
    // The run counts itself from its start, so the deferral's hold can go.
    Engine::Task<void> run = Run(scene);
    if (auto s = _deferredOn.lock()) --s->runningTransitions;
    // Cleared so that a second Execute does not take the count down again.
    _deferredOn.reset();
    run.Detach();
}

Engine::Task<void> ZoSceneTransitionJob::Run(ZoScene* scene) {
    if (!scene) co_return;
    std::weak_ptr<ZoScene> weak = scene->weak_from_this();
    const bool tracked = !weak.expired();
    const List<Effect> effects = jobConfig.effects;
    {
        // The inner scope ends the count before the scene may be recycled below.
        Playing playing(scene);
        co_await scene->RunEffects(effects);
    }
    if (tracked && weak.expired()) co_return;
    const std::string& lifecycle = scene->CurrentLifecycle();
    if (lifecycle == "destroy" || lifecycle == "destroyed") scene->RecycleOrClear();
}

}  // namespace Render
