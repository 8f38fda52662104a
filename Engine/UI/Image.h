#pragma once
// An image: a sprite (the override sprite when one is set, else the placeholder) stretched over the
// object's rectangle and tinted by the colour; without any, the rectangle filled with the colour.
// The sprite keeps its aspect when asked: fitted inside the rectangle (preserveAspect) or cropped
// to fill it (cropAspect). A filled image shows only `fillAmount` of itself: a horizontal or vertical
// part, or a pie swept around its centre. A sliced image keeps its border (in sprite pixels, drawn
// as that many units, shrunk when the rectangle is smaller) and stretches the middle.
#include <memory>

#include "Engine/Graphics/Sprite.h"
#include "Engine/UI/Graphic.h"

namespace Engine::UI {

class Image : public ComponentOf<Image, Graphic> {
public:
    enum class Type { Simple, Filled, Sliced };
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Sprite> overrideSprite;
    // Drawn while neither sprite is set: what stands in for a picture not (yet) had.
    std::shared_ptr<Sprite> placeholder;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;
    bool cropAspect = false;
    Border border;

    // The sprite drawn: the override sprite when set, else the sprite.
    const std::shared_ptr<Sprite>& ActiveSprite() const { return overrideSprite ? overrideSprite : sprite; }
    // The sprite drawn: the active sprite, else the placeholder.
    const std::shared_ptr<Sprite>& DrawnSprite() const { return ActiveSprite() ? ActiveSprite() : placeholder; }
    void SetFillAmount(float amount);

    void BuildMesh(const LayoutRect& rect, float pixelScale, UIMesh& mesh) override;
    void WriteDumpFields(Json& out) const override;
};

}  // namespace Engine::UI
