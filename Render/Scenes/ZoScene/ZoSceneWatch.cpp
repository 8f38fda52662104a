#include "Render/Scenes/ZoScene/ZoScene.h"

namespace Render {

// Watch jobs have no implementation here: the watch table stays empty and no watch job runs.
void ZoScene::SetWatch() { watch.clear(); }

void ZoScene::WatchHandler(const std::string&) {}

}  // namespace Render
