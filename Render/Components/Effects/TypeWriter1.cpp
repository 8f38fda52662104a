/*
 * Delegates both preparing and starting to the shared typing helpers, handing them the element and
 * the configured delay.
 */
#include "Render/Components/Effects/TypeWriter1.h"

namespace Render::Components::Effects {

void TypeWriter1::Prepare(ZoGameObject* component) {
    PrepareTyping(component);
}

std::shared_ptr<Engine::Sequence> TypeWriter1::Start(ZoGameObject* component, const TweenCallback& cb) {
    return StartTyping(component, cb, delay, true);
}

}  // namespace Render::Components::Effects
