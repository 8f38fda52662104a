/*
 * Wraps the job in a one-item list, lets RunIfJobs choose the jobs and awaits them.
 */
#include "Render/Scenes/Jobs/IfJob/ZoIfJob.h"

#include "Render/Models/Scene.h"
#include "Render/Scenes/Jobs/ZoJobFactory.h"
#include "Render/Scenes/ZoScene/ZoScene.h"

namespace Render {

Engine::Task<void> ZoIfJob::Run(ZoScene* scene) {
    std::shared_ptr<ZoScene> keep;
    // Shared owners in the coroutine frame keep scene and job alive during the await.
    if (scene) keep = scene->weak_from_this().lock();
    std::shared_ptr<ZoJob> self = weak_from_this().lock();
    const List<Job> chosen = Models::Scene::RunIfJobs(MakeList<Job>({jobConfig}), GetMergedProps(scene));
    if (chosen && !chosen->empty()) co_await ZoJobFactory::RunJobsAsync(scene, chosen, "element", AppPack());
}

}  // namespace Render
