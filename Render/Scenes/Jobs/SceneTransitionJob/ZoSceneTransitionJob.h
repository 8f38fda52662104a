#pragma once
// Plays effects on the whole scene; a leaving scene is recycled when they end. While it plays, and
// from its deferral until its first run when it is deferred, it counts in the scene's
// runningTransitions.
#include <memory>

#include "Render/Scenes/Jobs/ZoAwaitedJob.h"

namespace Render {

class ZoSceneTransitionJob : public ZoAwaitedJob {
public:
    void Execute(ZoScene* scene) override;
    Engine::Task<void> ExecuteAsync(ZoScene* scene) override;

protected:
    Engine::Task<void> Run(ZoScene* scene) override;

private:
    std::weak_ptr<ZoScene> _deferredOn;  // the scene held for a deferred run that has not started
};

}  // namespace Render
