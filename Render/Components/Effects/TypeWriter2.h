#pragma once
// Types a text element's text in over `duration`.
#include "Render/Components/Effects/ZoEffect.h"

namespace Render::Components::Effects {

class TypeWriter2 : public ZoEffect {
public:
    std::string GetZoType() const override { return "typewriter2"; }
    void Prepare(ZoGameObject* component) override;
    std::shared_ptr<Engine::Sequence> Start(ZoGameObject* component, const TweenCallback& cb) override;
};

}  // namespace Render::Components::Effects
