#pragma once
// Clips the drawing and the pointer hits of everything under its object to the object's rectangle.
#include "Engine/Scene/Component.h"

namespace Engine::UI {

class RectMask : public ComponentOf<RectMask> {};

}  // namespace Engine::UI
