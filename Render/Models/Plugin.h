#pragma once
// The model of an overlay scene; it is known by its id.
#include "Render/Models/AbstractBaseScene.h"

namespace Render {

class Plugin : public AbstractBaseScene {
public:
    explicit Plugin(const GameScene& scene) : AbstractBaseScene(scene) {}

    const OptStr& Uuid() const override { return data.id; }
};

}  // namespace Render
