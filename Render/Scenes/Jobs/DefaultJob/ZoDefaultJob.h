#pragma once
// A bind job under another type name.
#include "Render/Scenes/Jobs/ZoJob.h"

namespace Render {

class ZoDefaultJob : public ZoJob {
public:
    void Execute(ZoScene* scene) override;
};

}  // namespace Render
