/*
 * Prepares a copy of the job's payload and runs it through ZoSceneHelper::RunElementJob, lending
 * it the scene's own functions for effects, new objects and nested jobs.
 */
#include "Render/Scenes/Jobs/ElementJob/ZoElementJob.h"

#include <algorithm>

#include "Render/Components/GameObjects/ZoGameObject.h"
#include "Render/Scenes/Helpers/ZoSceneHelper.h"
#include "Render/Scenes/ZoScene/ZoScene.h"

namespace Render {

void ZoElementJob::Execute(ZoScene* scene) {
    if (!scene || !scene->Elements) return;
    Job job = jobConfig;
    // A list without a usable entry must not replace the element's own list when merged.
    Element& payload = job.payload;
    // none_of also holds for an empty list, so emptiness is tested first: an empty list stays,
    // while one with blank keys alone becomes null.
    if (payload.anims && !payload.anims->empty() &&
        std::none_of(payload.anims->begin(), payload.anims->end(), [](const ElementAnim& a) { return !IsBlank(a.key); }))
        payload.anims = nullptr;
    if (payload.skins && !payload.skins->empty() &&
        std::none_of(payload.skins->begin(), payload.skins->end(), [](const std::string& s) { return !IsBlank(s); }))
        payload.skins = nullptr;

    const Engine::Vector2 size = ZoGameObject::DesignSize();
    ZoSceneHelper::RunElementJob(
        [scene](const std::shared_ptr<ZoGameObject>& obj, const List<Effect>& effects) {
            return scene->PrepareElementEffects(obj, effects);
        },
        [scene](Element config) { return scene->AddGameObject(std::move(config)); },
        [scene](List<Job> jobs) { return scene->RunJobsAsync(std::move(jobs)); }, *scene->Elements,
        scene->modelElements, scene->_lifecycle, scene->props, job, size.x, size.y);
    // Set whatever the outcome, since RunElementJob does not report whether it found the element.
    scene->needRenderAll = true;
}

}  // namespace Render
