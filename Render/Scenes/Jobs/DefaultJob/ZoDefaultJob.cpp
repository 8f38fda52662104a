/*
 * Passes a job that has an event name to a new ZoBindJob, unless its type is "scene".
 */
#include "Render/Scenes/Jobs/DefaultJob/ZoDefaultJob.h"

#include "Render/Scenes/Jobs/BindJob/ZoBindJob.h"

namespace Render {

void ZoDefaultJob::Execute(ZoScene* scene) {
    if (jobConfig.type == "scene" || IsBlank(jobConfig.eventName)) return;
    auto bind = std::make_shared<ZoBindJob>();
    bind->SetConfig(jobConfig);
    bind->Execute(scene);
}

}  // namespace Render
