#pragma once
// Marks a canvas as taking pointer hits. Every canvas takes them unless it carries a disabled
// raycaster.
#include "Engine/Scene/Component.h"

namespace Engine::UI {

class GraphicRaycaster : public ComponentOf<GraphicRaycaster> {};

}  // namespace Engine::UI
