#pragma once
// Sets a scene prop to the evaluated text of from.from.
#include "Render/Scenes/Jobs/ZoJob.h"

namespace Render {

class ZoPropJob : public ZoJob {
public:
    void Execute(ZoScene* scene) override;
};

}  // namespace Render
