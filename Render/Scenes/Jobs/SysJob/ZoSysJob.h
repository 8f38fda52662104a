#pragma once
// A "sys" job: runs the player command in its record's `command` through a fresh subjob. Deferred
// like every job when its record sets delay, repeat or useAsync; never waited for.
#include "Render/Scenes/Jobs/ZoJob.h"

namespace Render {

class ZoSysJob : public ZoJob {
public:
    // Nothing when the command has no subjob; the subjob's own IsActive is not consulted.
    void Execute(ZoScene* scene) override;
};

}  // namespace Render
