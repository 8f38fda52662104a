/*
 * Runs the shared typing routine with the configured duration spread over the whole text, whatever
 * its length.
 */
#include "Render/Components/Effects/TypeWriter2.h"

namespace Render::Components::Effects {

void TypeWriter2::Prepare(ZoGameObject* component) {
    PrepareTyping(component);
}

std::shared_ptr<Engine::Sequence> TypeWriter2::Start(ZoGameObject* component, const TweenCallback& cb) {
    return StartTyping(component, cb, duration, false);
}

}  // namespace Render::Components::Effects
