/*
 * Starts Run detached or returns its task; a deferred run goes through Execute, so no list awaits
 * it.
 */
#include "Render/Scenes/Jobs/ZoAwaitedJob.h"

namespace Render {

void ZoAwaitedJob::Execute(ZoScene* scene) { Run(scene).Detach(); }

Engine::Task<void> ZoAwaitedJob::ExecuteAsync(ZoScene* scene) {
    if (IsDeferred()) return ZoJob::ExecuteAsync(scene);
    return Run(scene);
}

}  // namespace Render
