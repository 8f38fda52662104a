#pragma once
// Writes a story variable: the evaluated text of from.from at the db path `to`, then fires the
// scene's watches on that path.
#include "Render/Scenes/Jobs/ZoJob.h"

namespace Render {

class ZoDbJob : public ZoJob {
public:
    void Execute(ZoScene* scene) override;
};

}  // namespace Render
