#pragma once
// An image: a sprite (the override sprite when one is set) stretched over the object's rectangle and
// tinted by the colour; without a sprite, the rectangle filled with the colour. A filled image shows
// only `fillAmount` of itself: a horizontal or vertical part, or a pie swept around its centre.
#include <memory>

#include "Engine/Graphics/Sprite.h"
#include "Engine/UI/Graphic.h"

namespace Engine::UI {

class Image : public ComponentOf<Image, Graphic> {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Sprite> overrideSprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;

    // The sprite drawn: the override sprite when set, else the sprite.
    const std::shared_ptr<Sprite>& ActiveSprite() const { return overrideSprite ? overrideSprite : sprite; }
    void SetFillAmount(float amount);

    void BuildMesh(const LayoutRect& rect, float pixelScale, UIMesh& mesh) override;
    void WriteDumpFields(Json& out) const override;
};

}  // namespace Engine::UI
