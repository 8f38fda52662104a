#pragma once
// Changes, adds, plays or animates one element of the scene.
#include "Render/Scenes/Jobs/ZoJob.h"

namespace Render {

class ZoElementJob : public ZoJob {
public:
    void Execute(ZoScene* scene) override;
};

}  // namespace Render
