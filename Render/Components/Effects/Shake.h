#pragma once
// Shakes the element's position sideways with strength `intensity`.
#include "Render/Components/Effects/ZoEffect.h"

namespace Render::Components::Effects {

class Shake : public ZoEffect {
public:
    std::string GetZoType() const override { return "shake"; }
    std::shared_ptr<Engine::Sequence> Start(ZoGameObject* component, const TweenCallback& cb) override;
};

}  // namespace Render::Components::Effects
