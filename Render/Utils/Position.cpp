/*
 * Moves web coordinates to the canvas by subtracting the centre and flipping y.
 */
#include "Render/Utils/Position.h"

namespace Render {

Engine::Vector2 Position::WebConvertToCanvas(float x, float y, float centerX, float centerY) {
    return {x - centerX, centerY - y};
}

Engine::Vector2 Position::WebConvertToCanvas(Engine::Vector2 position, Engine::Vector2 size) {
    constexpr float kHalfWidth = 960, kHalfHeight = 540;
    Engine::Vector2 result = position;
    // Each axis is tested alone; x 100 with width 200 gives 100 - 960 + 100 = -760.
    if (position.x >= 0) result.x = position.x - kHalfWidth + size.x / 2;
    if (position.y >= 0) result.y = kHalfHeight - position.y - size.y / 2;
    return result;
}

}  // namespace Render
