#pragma once
// Runs the jobs of the first branch whose conditions hold, else those of the else branch.
#include "Render/Scenes/Jobs/ZoAwaitedJob.h"

namespace Render {

class ZoIfJob : public ZoAwaitedJob {
protected:
    Engine::Task<void> Run(ZoScene* scene) override;
};

}  // namespace Render
