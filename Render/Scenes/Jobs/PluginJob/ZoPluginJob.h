#pragma once
// Opens or closes an overlay through the scene model's RunPluginJob, with the job's params resolved
// against the scene's props.
#include "Render/Scenes/Jobs/ZoJob.h"

namespace Render {

class ZoPluginJob : public ZoJob {
public:
    void Execute(ZoScene* scene) override;

    // The value with every text inside it evaluated as template text (arrays and objects in place).
    static Engine::Json& FormatValue(Engine::Json& value, const JsonMap& propsT);
};

}  // namespace Render
