#pragma once
// Types a text element's text in, `delay` seconds per character, with no start delay.
#include "Render/Components/Effects/ZoEffect.h"

namespace Render::Components::Effects {

class TypeWriter1 : public ZoEffect {
public:
    std::string GetZoType() const override { return "typewriter1"; }
    void Prepare(ZoGameObject* component) override;
    std::shared_ptr<Engine::Sequence> Start(ZoGameObject* component, const TweenCallback& cb) override;
};

}  // namespace Render::Components::Effects
