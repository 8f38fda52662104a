/*
 * Draws a button as an image and keeps its text child in step with it. Each render rebuilds
 * elementConfig from the record, requests the sprite and settles the size before it touches the
 * label, because the label copies the button's width and height. The first render builds the
 * label; later ones patch and render the same one.
 */
#include "Render/Components/GameObjects/ZoButton.h"

#include "Engine/Core/Invariant.h"
#include "Render/Components/GameObjects/ViewObjectLease.h"
#include "Render/Components/GameObjects/ZoText.h"
#include "Render/View/Request/Request.h"
#include "Render/View/ViewObjects/ZoButtonViewObject.h"

namespace Render {

namespace {

// The label settings the button hands to its text child.
void SetLabelFields(Element& label, const Element& button, const ZoElementConfig& c) {
    label.text = button.text;
    label.style.color = c.color;
    label.style.fontSize = c.fontSize;
    label.style.align = OptStr(c.align);
    label.style.width = OptStr(Engine::Invariant::FormatFloat(c.width));
    label.style.height = OptStr(Engine::Invariant::FormatFloat(c.height));
    // The label is anchored at the middle of the button, in its style and on the record itself.
    label.style.anchor = MakeList<double>({0.5, 0.5});
    label.anchor = label.style.anchor;
    label.isWebPosition = OptStr("False");
}

}  // namespace

ZoButton::ZoButton(ZoScene* scene, const Element& config) {
    zoType = "btn";
    _config = config;
    SetScene(scene);
    Init();
}

void ZoButton::Prepare() { TakeView(_btnViewObj); }

void ZoButton::Render(const JsonMap&, bool, bool) {
    if (IsDestroyed()) return;
    // Starting from the record each time drops a size borrowed from an earlier sprite, so it is
    // measured again below. An align of "left" then becomes "middleleft".
    elementConfig = ZoElementConfig::From(_config);
    ZoElementConfig& c = elementConfig;
    // Labels are centred vertically.
    if (c.align == "left" || c.align == "center" || c.align == "right") c.align = "middle" + c.align;

    ZoButtonViewObject* view = _btnViewObj.Get();
    Engine::UI::Image* image = view ? view->GetUIImage() : nullptr;
    // A button without a click event lets pointer input through to what lies behind it.
    if (Engine::UI::CanvasGroup* group = GetCanvasGroup()) group->blocksRaycasts = hasClickEvent;
    ApplyActive(c.visible);
    if (Engine::UI::CanvasGroup* group = GetCanvasGroup()) group->alpha = c.alpha;
    SetAngle(c.angle);

    Request::LoadSpriteCallback(c.textureSource.value_or(""), Guard([this](Request::SpritePtr sprite) {
        if (ZoButtonViewObject* v = _btnViewObj.Get()) SetImage(v->GetUIImage(), sprite);
    }));
    // Without a size of its own the button takes the size of the sprite it holds now.
    const std::shared_ptr<Engine::Sprite> held = image ? image->ActiveSprite() : nullptr;
    // With width 0 and a held sprite 120 wide the button becomes 120 wide; a width of 200 is kept,
    // and without a sprite the value stays as it is.
    if (c.width <= 0 && held) c.width = static_cast<float>(held->Width());
    if (c.height <= 0 && held) c.height = static_cast<float>(held->Height());

    ApplySize(c.width, c.height);
    ApplyAnchoredPosition(c.x, c.y);
    ApplyPivot();
    ApplyFlip(c.flipX, c.flipY);

    if (!text) {
        Element label;
        label._cid = OptStr("ButtonText");
        SetLabelFields(label, _config, c);
        text = std::make_shared<ZoText>(GetScene(), label);
    } else {
        // Starts from the label's current record, so the fields that SetLabelFields does not write
        // keep their values.
        Element label = text->GetConfig();
        SetLabelFields(label, _config, c);
        text->PatchConfig(label);
        text->Render(nullptr, false, false);
    }
    if (Engine::Object* child = text->GetGameObject()) child->SetParent(_container.Get());

    if (view) view->SetVisible(c.visible);
    PostRender();
}

void ZoButton::OnDestroyed() {
    ZoGameObject::OnDestroyed();
    // The label is held only by this field, not by a child collection, so it is destroyed here; it
    // is null if no render has built it.
    if (text) text->Destroy();
    ReturnView(_btnViewObj);
}

}  // namespace Render
