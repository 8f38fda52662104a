#pragma once
// Draws a graphic's shape four more times behind it, offset by the effect distance in each diagonal
// direction, in the effect colour.
#include "Engine/Core/Vector.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/Color.h"

namespace Engine::UI {

class Outline : public ComponentOf<Outline> {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    // Multiply the effect colour's alpha by the graphic's.
    bool useGraphicAlpha = true;
};

}  // namespace Engine::UI
