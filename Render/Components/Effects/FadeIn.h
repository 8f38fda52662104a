#pragma once
// Fades the element's canvas group from `fromAlpha` (when not negative) to `toAlpha`.
#include "Render/Components/Effects/ZoEffect.h"

namespace Render::Components::Effects {

class FadeIn : public ZoEffect {
public:
    std::string GetZoType() const override { return "fadeIn"; }
    std::shared_ptr<Engine::Sequence> Start(ZoGameObject* component, const TweenCallback& cb) override;
};

}  // namespace Render::Components::Effects
