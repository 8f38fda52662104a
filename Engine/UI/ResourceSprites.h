#pragma once
// Sprites of the content folder's built-in pictures, for scene files: "Store/dot" is the whole of
// Resources/Store/dot.png. One sprite object per picture while anything holds it; the sprite is
// named by its path (as dumps show it).
#include <memory>
#include <string>

#include "Engine/Graphics/Sprite.h"

namespace Engine::UI {

class ResourceSprites {
public:
    // None, with an error line, when the path is not a plain relative path (letters, digits, "_",
    // "-", "." and "/" between non-empty parts, no "." or ".." part), or the file is missing or not
    // a picture.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    // Forgets the sprites (they live on with their holders).
    static void Clear();
};

}  // namespace Engine::UI
