#pragma once
// The typed reading of an element record that every game object keeps.
#include <string>
#include <vector>

#include "Render/Structs/Element.h"

namespace Render {

struct ZoElementConfig {
    std::string id;
    std::string handoffKey;
    float x = 0;
    float y = 0;
    OptStr textureSource;
    OptStr text;
    OptStr url;
    bool autoplay = true;
    float delay = 0;  // seconds
    int repeat = -1;  // negative: forever
    float repeatDelay = 0;  // seconds
    float volume = 0.4f;
    std::vector<ElementAnim> anims;
    std::vector<std::string> skins;
    float alpha = 1;
    float angle = 0;  // degrees, clockwise on screen
    float width = 0;
    float height = 0;
    bool visible = true;
    OptStr backgroundColor;
    bool flipX = false;
    bool flipY = false;
    OptStr fontSize;
    OptStr color;
    std::string align = "left";

    static ZoElementConfig From(const Element& record);

    // Readers of record texts, shared with the other typed configs.
    // A decimal number of the whole text; 0 when absent or unreadable.
    static float ReadDecimal(const OptStr& text);
    // "true"/"false" in any case with blanks around; `absent` for a blank text, false when unreadable.
    static bool ReadBool(const OptStr& text, bool absent);
    // Whole milliseconds (sign and digits only) as seconds; 0 when blank or unreadable.
    static float ReadMilliseconds(const OptStr& text);
};

}  // namespace Render
