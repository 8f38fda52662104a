/*
 * Shows a background as a sprite or a plain colour on a view that is taken in Prepare and handed
 * back on destruction. Render settles size, colour and position at once, then asks for the
 * texture; the sprite arrives in a callback that looks the view up again and applies the size once
 * more.
 */
#include "Render/Components/GameObjects/ZoBackgroundImage.h"

#include "Engine/UI/ColorText.h"
#include "Render/Components/GameObjects/ViewObjectLease.h"
#include "Render/Utils/Color.h"
#include "Render/View/Request/Request.h"
#include "Render/View/ViewObjects/ZoBackgroundViewObject.h"

namespace Render {

ZoBackgroundImage::ZoBackgroundImage(ZoScene* scene, const Element& config) {
    zoType = "bg";
    _config = config;
    SetScene(scene);
    Init();
}

void ZoBackgroundImage::Prepare() {
    ZoBackgroundViewObject* view = TakeView(_bgViewObj);
    // White leaves a sprite's own colours unchanged, whatever tint the view had before.
    if (view && view->GetUIImage()) view->GetUIImage()->color = Engine::UI::Color::White();
}

void ZoBackgroundImage::Render(const JsonMap&, bool, bool) {
    if (IsDestroyed()) return;
    ZoBackgroundViewObject* view = _bgViewObj.Get();
    Engine::UI::Image* image = view ? view->GetUIImage() : nullptr;
    ZoElementConfig& c = elementConfig;
    const Engine::Vector2 design = DesignSize();
    // A size of 0 or less becomes the design size, so an unsized background fills the design area.
    if (c.width <= 0) c.width = design.x;
    if (c.height <= 0) c.height = design.y;

    const bool hasTexture = !IsBlank(c.textureSource);
    const bool hasColor = !IsBlank(_config.style.backgroundColor);
    // A texture wins over a colour: with both set, the image is not tinted.
    if (hasColor && !hasTexture && image) {
        if (auto color = Engine::UI::ColorText::FromHex(Color::ToRGBAHex(*_config.style.backgroundColor)))
            image->color = *color;
    }
    ApplySize(c.width, c.height);
    ApplyAnchoredPosition(c.x, c.y);

    if (hasTexture) {
        // Taken from the record now and captured by value; a record with neither x nor y is not
        // positioned again when the sprite arrives.
        const bool placed = _config.x || _config.y;
        Request::LoadSpriteCallback(*c.textureSource, Guard([this, placed](Request::SpritePtr sprite) {
            ZoBackgroundViewObject* v = _bgViewObj.Get();
            if (!v) return;
            SetImage(v->GetUIImage(), sprite);
            ZoElementConfig& e = elementConfig;
            // Render has already filled in the design size, so the sprite's size counts only if
            // the value is not positive when the callback runs.
            if (sprite && e.width <= 0) e.width = static_cast<float>(sprite->Width());
            if (sprite && e.height <= 0) e.height = static_cast<float>(sprite->Height());
            ApplySize(e.width, e.height);
            if (placed) ApplyAnchoredPosition(e.x, e.y);
        }));
    } else if (!hasColor && image && image->color == Engine::UI::Color::Clear()) {
        SetImage(image, Request::GetEmptySprite());
    }

    ApplyRaycastAndAlpha(c.alpha);
    SetAngle(c.angle);
    ApplyPivot();
    ApplyFlip(c.flipX, c.flipY);
    ApplyActive(c.visible);
    if (view) view->SetVisible(c.visible);
    PostRender();
}

void ZoBackgroundImage::OnDestroyed() {
    ZoGameObject::OnDestroyed();
    ReturnView(_bgViewObj);
}

}  // namespace Render
