#pragma once
// Runs a reusable job pack of the game data (or one held in a scene prop) with the job's params as
// the pack's props. A pack job runs at most 11 times per scene and job within 100 ms, which stops a
// pack that starts itself.
#include "Render/Scenes/Jobs/ZoAwaitedJob.h"

namespace Render {

class ZoPackJob : public ZoAwaitedJob {
public:
    void Execute(ZoScene* scene) override;
    Engine::Task<void> ExecuteAsync(ZoScene* scene) override;

    // The pack named by the job's key: a pack of the game data, else the scene prop of that name
    // read as a pack, else an empty pack.
    AppPack GetPackObject(ZoScene* scene) const;
    // Resolves the pack's props from its declarations and the job's params, in place.
    void SetProps(AppPack& pack) const;

protected:
    Engine::Task<void> Run(ZoScene* scene) override;

private:
    // Counts this run against the rate limit; false when the run is refused.
    bool CountRun(ZoScene* scene) const;
};

}  // namespace Render
