#pragma once
// Turns the element to the record's angle, clockwise on screen, the shortest way.
#include "Render/Components/Effects/ZoEffect.h"

namespace Render::Components::Effects {

class Rotate : public ZoEffect {
public:
    std::string GetZoType() const override { return "rotate"; }
    std::shared_ptr<Engine::Sequence> Start(ZoGameObject* component, const TweenCallback& cb) override;
};

}  // namespace Render::Components::Effects
