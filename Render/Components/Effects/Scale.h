#pragma once
// Scales the element by (`scaleX`, `scaleY`) of its current scale.
#include "Render/Components/Effects/ZoEffect.h"

namespace Render::Components::Effects {

class Scale : public ZoEffect {
public:
    std::string GetZoType() const override { return "scale"; }
    std::shared_ptr<Engine::Sequence> Start(ZoGameObject* component, const TweenCallback& cb) override;
};

}  // namespace Render::Components::Effects
