#pragma once
// Web layout (origin top left, y down) to centred canvas coordinates (origin at the centre, y up).
#include "Engine/Core/Vector.h"

namespace Render {

struct Position {
    // (x - centerX, centerY - y).
    static Engine::Vector2 WebConvertToCanvas(float x, float y, float centerX, float centerY);
    // The centre of a box of `size` whose top-left corner is at `position`, on the 1920 x 1080
    // design canvas; a negative coordinate is returned unchanged.
    static Engine::Vector2 WebConvertToCanvas(Engine::Vector2 position, Engine::Vector2 size);
};

}  // namespace Render
