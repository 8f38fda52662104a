#include "Render/Scenes/Jobs/SceneTransitionJob/ZoSceneTransitionJob.h"

#include "Render/Scenes/ZoScene/ZoScene.h"

namespace Render {

Engine::Task<void> ZoSceneTransitionJob::Run(ZoScene* scene) {
    if (!scene) co_return;
    std::weak_ptr<ZoScene> weak = scene->weak_from_this();
    const bool tracked = !weak.expired();
    const List<Effect> effects = jobConfig.effects;
    co_await scene->RunEffects(effects);
    if (tracked && weak.expired()) co_return;
    const std::string& lifecycle = scene->CurrentLifecycle();
    if (lifecycle == "destroy" || lifecycle == "destroyed") scene->RecycleOrClear();
}

}  // namespace Render
