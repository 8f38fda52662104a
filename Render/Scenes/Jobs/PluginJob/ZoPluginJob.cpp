/*
 * Evaluates the template texts in the job's params and passes target, job and params to the
 * model's RunPluginJob callback, if one is set.
 */
#include "Render/Scenes/Jobs/PluginJob/ZoPluginJob.h"

#include "Render/Models/AbstractBaseScene.h"
#include "Render/Models/TypeString.h"
#include "Render/Scenes/ZoScene/ZoScene.h"

namespace Render {

void ZoPluginJob::Execute(ZoScene* scene) {
    if (!scene) return;
    const std::string to = jobConfig.to.value_or("");
    // A close aimed at this scene's own uuid also requests a full render.
    if (jobConfig.action == "close" && scene->model && scene->model->Uuid() == to) scene->needRenderAll = true;
    const JsonMap propsT = GetMergedProps(scene);
    JsonMap params;
    if (jobConfig.paramsObj) {
        params = ZoScene::GetMergedProps(jobConfig.paramsObj);
        if (params->is_object()) {
            for (auto& [name, value] : params->items()) FormatValue(value, propsT);
        }
    }
    if (scene->model && scene->model->RunPluginJob) scene->model->RunPluginJob(to, jobConfig, params);
}

Engine::Json& ZoPluginJob::FormatValue(Engine::Json& value, const JsonMap& propsT) {
    if (value.is_string()) {
        value = TypeString::Stringlize(value.get<std::string>(), propsT.get());
    } else if (value.is_array()) {
        // Recursion reaches nested texts: in {"a": ["x", 1]} "x" is evaluated, while the number
        // and the member name stay.
        for (Engine::Json& item : value) FormatValue(item, propsT);
    } else if (value.is_object()) {
        for (auto& [name, member] : value.items()) FormatValue(member, propsT);
    }
    return value;
}

}  // namespace Render
