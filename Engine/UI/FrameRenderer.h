#pragma once
// Draws one frame of every canvas (and the immediate-mode GUI labels on top) through a renderer.
// The textures of a frame stay alive until the next frame begins.
#include <vector>

#include "Engine/UI/Renderer.h"
#include "Engine/UI/UIDrawList.h"

namespace Engine::UI {

class FrameRenderer {
public:
    // Clears, draws every canvas in order, then the GUI labels queued this frame.
    static void Draw(Renderer& renderer, const Color& clear = {0, 0, 0, 1});
    // Draws the items of a draw list (world space) without clearing.
    static void DrawItems(Renderer& renderer, const std::vector<UIDrawItem>& items);
};

}  // namespace Engine::UI
