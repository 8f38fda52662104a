#pragma once
// The immediate-mode GUI: labels asked for during a frame's GUI pass are drawn over every canvas.
// Rectangles are screen pixels with a top-left origin.
#include <memory>
#include <string>

#include "Engine/Graphics/Texture.h"
#include "Engine/Text/TextStyle.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/Renderer.h"

namespace Engine::UI {

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const GuiRect&) const = default;
};

struct GuiStyle {
    // Drawn stretched over the rectangle when set.
    std::shared_ptr<Texture> background;
    std::string fontName = "NotoSans-Medium";
    int fontSize = 14;
    Text::TextAnchor alignment = Text::TextAnchor::UpperLeft;
    bool wordWrap = true;
    // Channels above 1 saturate.
    Color textColor{1, 1, 1, 1};
};

class Gui {
public:
    // Queues a label for this frame; asking again for the same label in one frame draws it once.
    static void Label(const GuiRect& rect, const std::string& text, const GuiStyle& style = {});
    // Draws the labels of the latest frame that asked for any (this one or the last), then keeps them
    // until a later frame asks anew.
    static void DrawQueued(Renderer& renderer);
    static std::size_t QueuedCount();
    static void Clear();
};

}  // namespace Engine::UI
