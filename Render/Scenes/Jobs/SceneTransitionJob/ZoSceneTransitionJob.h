#pragma once
// Plays effects on the whole scene; a leaving scene is recycled when they end.
#include "Render/Scenes/Jobs/ZoAwaitedJob.h"

namespace Render {

class ZoSceneTransitionJob : public ZoAwaitedJob {
protected:
    Engine::Task<void> Run(ZoScene* scene) override;
};

}  // namespace Render
