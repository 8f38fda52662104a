#pragma once
// A whole texture (or the part `uvRect` selects, in 0..1 with a bottom-left origin) stretched over
// the object's rectangle and tinted by the colour. Without a texture, the rectangle in the colour.
#include <memory>
#include <string>

#include "Engine/Graphics/Texture.h"
#include "Engine/UI/Graphic.h"

namespace Engine::UI {

class RawImage : public ComponentOf<RawImage, Graphic> {
public:
    std::shared_ptr<Texture> texture;
    LayoutRect uvRect{0, 0, 1, 1};
    // Shown in dumps.
    std::string textureName;

    void BuildMesh(const LayoutRect& rect, float pixelScale, UIMesh& mesh) override;
    void WriteDumpFields(Json& out) const override;
};

}  // namespace Engine::UI
