#pragma once
// Base of the kinds whose work a job list waits for: run from a list they hand back the task of their
// work (or defer, as every job does when its record asks); run directly they start it and go on.
#include "Render/Scenes/Jobs/ZoJob.h"

namespace Render {

class ZoAwaitedJob : public ZoJob {
public:
    void Execute(ZoScene* scene) override;
    Engine::Task<void> ExecuteAsync(ZoScene* scene) override;

protected:
    // The work. Keep conditional expressions out of coroutine bodies: GCC 12 may destroy their
    // temporaries twice.
    virtual Engine::Task<void> Run(ZoScene* scene) = 0;
};

}  // namespace Render
