/*
 * Evaluates the source text against the merged props and stores the result under the job's target
 * name.
 */
#include "Render/Scenes/Jobs/PropJob/ZoPropJob.h"

#include "Render/Models/TypeString.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/Utils/JSON.h"

namespace Render {

void ZoPropJob::Execute(ZoScene* scene) {
    if (!scene || IsBlank(jobConfig.to)) return;
    const JsonMap merged = GetMergedProps(scene);
    const Engine::Json value = TypeString::Stringlize(JSON::ToText(jobConfig.from.from), merged.get());
    // The value goes into both maps, so readers of either see it; a missing map is created first.
    if (!scene->props) scene->props = MakeJsonMap();
    if (!scene->propsT) scene->propsT = MakeJsonMap();
    (*scene->props)[*jobConfig.to] = value;
    (*scene->propsT)[*jobConfig.to] = value;
    scene->needRenderAll = true;
}

}  // namespace Render
