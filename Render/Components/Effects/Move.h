#pragma once
// Moves the element's anchored position by (`x`, `y`).
#include "Render/Components/Effects/ZoEffect.h"

namespace Render::Components::Effects {

class Move : public ZoEffect {
public:
    std::string GetZoType() const override { return "move"; }
    std::shared_ptr<Engine::Sequence> Start(ZoGameObject* component, const TweenCallback& cb) override;
};

}  // namespace Render::Components::Effects
