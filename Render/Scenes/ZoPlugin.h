#pragma once
// An overlay scene (menu, options, language choice, advertisement) opened above the current scene.
#include "Render/Models/Plugin.h"
#include "Render/Scenes/ZoScene/ZoScene.h"

namespace Render {

class ZoPlugin : public ZoScene {
public:
    using ZoScene::ZoScene;

    // Marks the scene as a plugin, then Init; failures reach the caller.
    void BeforeInit() override;
};

}  // namespace Render
