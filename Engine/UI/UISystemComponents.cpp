// The UI component types for scene files, with readers of their fields. Field names are the
// members' names; references to other objects are paths from the scene file's roots. ("enabled"
// is read by the scene loader.)
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/JsonNumber.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/ColorText.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/PageDots.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/ResourceSprites.h"
#include "Engine/UI/ScrollPage.h"
#include "Engine/UI/ScrollView.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "Engine/UI/UISystem.h"
#include "Engine/UI/WebView.h"

namespace Engine::UI {

namespace {

// Reads one optional field. A missing key or a value of the wrong JSON kind leaves out untouched,
// so the component's default survives. A T that is neither bool, arithmetic nor std::string
// compiles but reads nothing; enumerations, vectors and colours have their own readers below.
template <class T>
void Get(const Json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // Must come before the arithmetic case, because bool counts as arithmetic too. With this order
    // "interactable": 1 is ignored, since only true and false are accepted.
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->get<bool>();
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (it->is_number()) out = NumberAs<T>(*it);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->get<std::string>();
    }
}

// Takes an array of exactly two numbers, or nothing: [100, 50] sets both parts, while [100] and
// [100, "50"] leave both as they were.
void GetVec(const Json& j, const char* key, Vector2& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
        out = {NumberAs<float>((*it)[0]), NumberAs<float>((*it)[1])};
}

void GetColor(const Json& j, const char* key, Color& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // A value that ColorText cannot read keeps the present colour.
    if (auto c = ColorText::FromJson(*it)) out = *c;
}

// An enumeration by the name of its value.
template <class E>
void GetEnum(const Json& j, const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return;
    std::string v = it->get<std::string>();
    // Names are compared exactly, so "simple" does not match "Simple". An unknown name matches
    // nothing and the old value stays, without a message.
    for (auto& [n, e] : names)
        if (v == n) out = e;
}

// Null when the key is missing or is not a string. Callers test the result before assigning, so a
// reference that is not found keeps what the field held.
Object* Find(const Json& j, const char* key, const SceneReadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return nullptr;
    return ctx.FindObject(it->get<std::string>());
}

// Null covers both a missing object and an object without a T; callers do not tell the two apart.
template <class T>
T* FindComponent(const Json& j, const char* key, const SceneReadContext& ctx) {
    Object* o = Find(j, key, ctx);
    return o ? o->GetComponent<T>() : nullptr;
}

// The fields that Image, RawImage and Label share through Graphic; their readers call this first
// and then read their own.
void ReadGraphic(Graphic& g, const Json& j) {
    Get(j, "raycastTarget", g.raycastTarget);
    GetColor(j, "color", g.color);
}

// The shared part of Button, Toggle, Slider, Dropdown and InputField. The target graphic is
// assigned only when found, so a scene file cannot clear it with a wrong path.
void ReadSelectable(Selectable& s, const Json& j, const SceneReadContext& ctx) {
    Get(j, "interactable", s.interactable);
    if (auto* g = FindComponent<Graphic>(j, "targetGraphic", ctx)) s.targetGraphic = g;
}

// Shared by the layout groups' childAlignment and Label's alignment. A std::initializer_list does
// not own its elements when copied; at namespace scope the array behind it lasts as long as the
// program, so readers that run long after registration can use it.
const std::initializer_list<std::pair<const char*, Text::TextAnchor>> kAnchors = {
    {"UpperLeft", Text::TextAnchor::UpperLeft},     {"UpperCenter", Text::TextAnchor::UpperCenter},
    {"UpperRight", Text::TextAnchor::UpperRight},   {"MiddleLeft", Text::TextAnchor::MiddleLeft},
    {"MiddleCenter", Text::TextAnchor::MiddleCenter}, {"MiddleRight", Text::TextAnchor::MiddleRight},
    {"LowerLeft", Text::TextAnchor::LowerLeft},     {"LowerCenter", Text::TextAnchor::LowerCenter},
    {"LowerRight", Text::TextAnchor::LowerRight}};

// "padding": {"left", "right", "top", "bottom"}.
void ReadLayoutGroup(LayoutGroup& g, const Json& j) {
    auto it = j.find("padding");
    if (it != j.end() && it->is_object()) {
        // Each side is optional by itself: {"left": 8} changes the left padding and keeps the
        // other three.
        Get(*it, "left", g.padding.left);
        Get(*it, "right", g.padding.right);
        Get(*it, "top", g.padding.top);
        Get(*it, "bottom", g.padding.bottom);
    }
    GetEnum(j, "childAlignment", g.childAlignment, kAnchors);
}

// Serves the horizontal and the vertical group. Spacing is a single number here, unlike the grid's
// pair.
void ReadLinearLayoutGroup(LinearLayoutGroup& g, const Json& j) {
    ReadLayoutGroup(g, j);
    Get(j, "spacing", g.spacing);
    Get(j, "childControlWidth", g.childControlWidth);
    Get(j, "childControlHeight", g.childControlHeight);
    Get(j, "childForceExpandWidth", g.childForceExpandWidth);
    Get(j, "childForceExpandHeight", g.childForceExpandHeight);
}

// Has no check for earlier registration of its own; it relies on the one at the top of
// RegisterComponents, which calls it.
void RegisterLayoutComponents() {
    ComponentRegistry::Register<HorizontalLayoutGroup>(
        "HorizontalLayoutGroup", [](HorizontalLayoutGroup& c, const Json& j, const SceneReadContext&) { ReadLinearLayoutGroup(c, j); });
    ComponentRegistry::Register<VerticalLayoutGroup>(
        "VerticalLayoutGroup", [](VerticalLayoutGroup& c, const Json& j, const SceneReadContext&) { ReadLinearLayoutGroup(c, j); });
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup", [](GridLayoutGroup& c, const Json& j, const SceneReadContext&) {
        using G = GridLayoutGroup;
        ReadLayoutGroup(c, j);
        GetVec(j, "cellSize", c.cellSize);
        // A pair, horizontal then vertical by the order of Vector2's parts. A plain number, as the
        // linear groups take, is not an array and is ignored.
        GetVec(j, "spacing", c.spacing);
        GetEnum(j, "startCorner", c.startCorner,
                {{"UpperLeft", G::Corner::UpperLeft}, {"UpperRight", G::Corner::UpperRight},
                 {"LowerLeft", G::Corner::LowerLeft}, {"LowerRight", G::Corner::LowerRight}});
        GetEnum(j, "startAxis", c.startAxis, {{"Horizontal", G::StartAxis::Horizontal}, {"Vertical", G::StartAxis::Vertical}});
        GetEnum(j, "constraint", c.constraint,
                {{"Flexible", G::Constraint::Flexible}, {"FixedColumnCount", G::Constraint::FixedColumnCount},
                 {"FixedRowCount", G::Constraint::FixedRowCount}});
        Get(j, "constraintCount", c.constraintCount);
    });
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter", [](ContentSizeFitter& c, const Json& j, const SceneReadContext&) {
        using F = ContentSizeFitter::FitMode;
        // One table serves both directions. Its array lives until the reader returns, which is
        // enough because GetEnum does not keep it.
        std::initializer_list<std::pair<const char*, F>> modes = {
            {"Unconstrained", F::Unconstrained}, {"MinSize", F::MinSize}, {"PreferredSize", F::PreferredSize}};
        GetEnum(j, "horizontalFit", c.horizontalFit, modes);
        GetEnum(j, "verticalFit", c.verticalFit, modes);
    });
    ComponentRegistry::Register<LayoutElement>("LayoutElement", [](LayoutElement& c, const Json& j, const SceneReadContext&) {
        // Sizes left out of the file keep the component's own defaults, so a file needs to name
        // only those it changes.
        Get(j, "ignoreLayout", c.ignoreLayout);
        Get(j, "minWidth", c.minWidth);
        Get(j, "minHeight", c.minHeight);
        Get(j, "preferredWidth", c.preferredWidth);
        Get(j, "preferredHeight", c.preferredHeight);
        Get(j, "flexibleWidth", c.flexibleWidth);
        Get(j, "flexibleHeight", c.flexibleHeight);
    });
}

// Like the layout types, these count on the check made by RegisterComponents before the call.
void RegisterWidgetComponents() {
    ComponentRegistry::Register<Slider>("Slider", [](Slider& c, const Json& j, const SceneReadContext& ctx) {
        using D = Slider::Direction;
        ReadSelectable(c, j, ctx);
        if (Object* o = Find(j, "fillRect", ctx)) c.fillRect = o;
        if (Object* o = Find(j, "handleRect", ctx)) c.handleRect = o;
        GetEnum(j, "direction", c.direction,
                {{"LeftToRight", D::LeftToRight}, {"RightToLeft", D::RightToLeft},
                 {"BottomToTop", D::BottomToTop}, {"TopToBottom", D::TopToBottom}});
        Get(j, "minValue", c.minValue);
        Get(j, "maxValue", c.maxValue);
        Get(j, "wholeNumbers", c.wholeNumbers);
        // Applied last, when the range and wholeNumbers are already those of the file. Starting
        // from the current value means that without a "value" key SetValue still runs, now against
        // the new range.
        float value = c.Value();
        Get(j, "value", value);
        c.SetValue(value, false);
    });
    ComponentRegistry::Register<ScrollPage>("ScrollPage", [](ScrollPage& c, const Json& j, const SceneReadContext& ctx) {
        if (Object* o = Find(j, "content", ctx)) c.content = o;
        if (Object* o = Find(j, "viewport", ctx)) c.viewport = o;
        Get(j, "startingPage", c.startingPage);
        Get(j, "snapDuration", c.snapDuration);
        Get(j, "swipeThreshold", c.swipeThreshold);
    });
    ComponentRegistry::Register<Dropdown>("Dropdown", [](Dropdown& c, const Json& j, const SceneReadContext& ctx) {
        ReadSelectable(c, j, ctx);
        if (Object* o = Find(j, "template", ctx)) c.templateObject = o;
        if (auto* l = FindComponent<Label>(j, "captionText", ctx)) c.captionText = l;
        if (auto* l = FindComponent<Label>(j, "itemText", ctx)) c.itemText = l;
        // "options": ["text", ...] or [{"text": ...}, ...].
        auto it = j.find("options");
        // Without an "options" array the present options stay, while an empty array clears them.
        if (it != j.end() && it->is_array()) {
            std::vector<std::string> texts;
            for (const auto& o : *it) {
                if (o.is_string()) texts.push_back(o.get<std::string>());
                else if (o.is_object()) {
                    std::string text;
                    Get(o, "text", text);
                    // An object without a usable "text" still adds an empty entry, while an
                    // element that is neither string nor object adds none. So ["A", 5, {}, "B"]
                    // gives "A", "" and "B", and "B" has index 2, which matters for "value" below.
                    texts.push_back(text);
                }
            }
            c.ClearOptions();
            c.AddOptions(texts);
        }
        // Read after the options, so that the index refers to the new list. Without a "value" key
        // the current index is set again against that list.
        int value = c.Value();
        Get(j, "value", value);
        c.SetValue(value, false);
    });
    ComponentRegistry::Register<WebView>("WebView", [](WebView& c, const Json& j, const SceneReadContext& ctx) {
        if (Object* o = Find(j, "overlay", ctx)) c.overlay = o;
        // The path must lead to an object that carries a Button; the object alone is not enough,
        // unlike for the overlay.
        if (auto* b = FindComponent<Button>(j, "cancelButton", ctx)) c.cancelButton = b;
    });
    ComponentRegistry::Register<PageDots>("PageDots", [](PageDots& c, const Json& j, const SceneReadContext& ctx) {
        // Names the object holding the ScrollPage, not the page content.
        if (auto* p = FindComponent<ScrollPage>(j, "pager", ctx)) c.pager = p;
    });
}

}  // namespace

void UISystem::RegisterComponents() {
    // "Canvas" stands for the whole set: it is registered first, so finding it means the rest was
    // handled by an earlier call. A type added below is covered by the same test and needs none of
    // its own. This lets Install call here each time.
    if (ComponentRegistry::IsRegistered("Canvas")) return;
    ComponentRegistry::Register<Canvas>("Canvas", [](Canvas& c, const Json& j, const SceneReadContext&) {
        // The order goes through the setter instead of into the field. Starting from the current
        // order makes a missing key set the same number again.
        int order = c.sortingOrder;
        Get(j, "sortingOrder", order);
        c.SetSortingOrder(order);
        Get(j, "overrideSorting", c.overrideSorting);
    });
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler", [](CanvasScaler& c, const Json& j, const SceneReadContext&) {
        // The mode and the values for both modes are read independently, so a file may give a
        // referenceResolution without choosing ScaleWithScreenSize; the mode then stays at its
        // default.
        GetEnum(j, "uiScaleMode", c.uiScaleMode,
                {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                 {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}});
        Get(j, "scaleFactor", c.scaleFactor);
        GetVec(j, "referenceResolution", c.referenceResolution);
        Get(j, "matchWidthOrHeight", c.matchWidthOrHeight);
    });
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& c, const Json& j, const SceneReadContext&) {
        // Stored as written, without limits; the draw list clamps it to 0..1 when it combines
        // groups, so 1.5 draws like 1.
        Get(j, "alpha", c.alpha);
        Get(j, "interactable", c.interactable);
        Get(j, "blocksRaycasts", c.blocksRaycasts);
        Get(j, "ignoreParentGroups", c.ignoreParentGroups);
    });
    // Registered without a reader, as is the raycaster below: no fields beyond those the scene
    // loader handles are taken from the file.
    ComponentRegistry::Register<RectMask>("RectMask");
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    ComponentRegistry::Register<Outline>("Outline", [](Outline& c, const Json& j, const SceneReadContext&) {
        GetColor(j, "effectColor", c.effectColor);
        // A two-number array, read by the same all-or-nothing rule as other vectors.
        GetVec(j, "effectDistance", c.effectDistance);
        Get(j, "useGraphicAlpha", c.useGraphicAlpha);
    });
    ComponentRegistry::Register<Image>("Image", [](Image& c, const Json& j, const SceneReadContext&) {
        ReadGraphic(c, j);
        // "type" names the component in a scene file: the image's own type is "imageType".
        GetEnum(j, "imageType", c.type,
                {{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}, {"Sliced", Image::Type::Sliced}});
        // Pictures of the content folder's Resources by path ("Store/dot").
        std::string sprite, placeholder;
        Get(j, "sprite", sprite);
        Get(j, "placeholder", placeholder);
        // A missing key, a value that is not a string and an empty string all end up as an empty
        // path. Nothing is loaded then and the present sprite stays; the placeholder follows the
        // same rule.
        if (!sprite.empty()) c.sprite = ResourceSprites::Load(sprite);
        if (!placeholder.empty()) c.placeholder = ResourceSprites::Load(placeholder);
        if (auto it = j.find("border"); it != j.end() && it->is_array() && it->size() == 4) {
            float b[4] = {};
            bool numbers = true;
            for (int i = 0; i < 4; ++i) {
                // Once one element fails, the flag stays false and no later element is converted.
                // With [4, "x", 4, 4] only b[0] is filled, and the border is left as it was.
                numbers = numbers && (*it)[i].is_number();
                if (numbers) b[i] = NumberAs<float>((*it)[i]);
            }
            if (numbers) c.border = {b[0], b[1], b[2], b[3]};
        }
        Get(j, "cropAspect", c.cropAspect);
        GetEnum(j, "fillMethod", c.fillMethod,
                {{"Horizontal", Image::FillMethod::Horizontal}, {"Vertical", Image::FillMethod::Vertical},
                 {"Radial360", Image::FillMethod::Radial360}});
        Get(j, "fillOrigin", c.fillOrigin);
        Get(j, "fillClockwise", c.fillClockwise);
        // Goes through SetFillAmount rather than into the field, starting from the current amount,
        // so without the key the same amount is set again.
        float fill = c.fillAmount;
        Get(j, "fillAmount", fill);
        c.SetFillAmount(fill);
        Get(j, "preserveAspect", c.preserveAspect);
    });
    ComponentRegistry::Register<RawImage>("RawImage", [](RawImage& c, const Json& j, const SceneReadContext&) {
        ReadGraphic(c, j);
        auto it = j.find("uvRect");
        if (it != j.end() && it->is_array() && it->size() == 4) {
            bool numbers = true;
            // Checks the four elements before converting one, so uvRect is replaced whole or not
            // at all.
            for (auto& v : *it) numbers = numbers && v.is_number();
            if (numbers)
                c.uvRect = {NumberAs<float>((*it)[0]), NumberAs<float>((*it)[1]), NumberAs<float>((*it)[2]),
                             NumberAs<float>((*it)[3])};
        }
    });
    ComponentRegistry::Register<Label>("Label", [](Label& c, const Json& j, const SceneReadContext&) {
        ReadGraphic(c, j);
        Get(j, "text", c.text);
        Get(j, "fontName", c.fontName);
        Get(j, "fontSize", c.fontSize);
        Get(j, "lineSpacing", c.lineSpacing);
        // Uses the same nine names as a layout group's childAlignment, so a change to that table
        // affects both.
        GetEnum(j, "alignment", c.alignment, kAnchors);
        GetEnum(j, "fontStyle", c.fontStyle,
                {{"Normal", Text::FontStyle::Normal}, {"Bold", Text::FontStyle::Bold},
                 {"Italic", Text::FontStyle::Italic}, {"BoldAndItalic", Text::FontStyle::BoldAndItalic}});
        GetEnum(j, "horizontalOverflow", c.horizontalOverflow,
                {{"Wrap", Text::HorizontalWrapMode::Wrap}, {"Overflow", Text::HorizontalWrapMode::Overflow}});
        GetEnum(j, "verticalOverflow", c.verticalOverflow,
                {{"Truncate", Text::VerticalWrapMode::Truncate}, {"Overflow", Text::VerticalWrapMode::Overflow}});
    });
    ComponentRegistry::Register<Button>("Button", [](Button& c, const Json& j, const SceneReadContext& ctx) {
        // Only the Selectable fields come from the file; click listeners have to be added in code.
        ReadSelectable(c, j, ctx);
    });
    ComponentRegistry::Register<Toggle>("Toggle", [](Toggle& c, const Json& j, const SceneReadContext& ctx) {
        ReadSelectable(c, j, ctx);
        // Written straight to the field, so reading a scene raises no onValueChanged and switches
        // no other toggle off. The graphic follows in the toggle's LateUpdate.
        Get(j, "isOn", c.isOn);
        if (auto* g = FindComponent<Graphic>(j, "graphic", ctx)) c.graphic = g;
        // Sets only the reference; SetGroup is not used, and the toggle registers with the group
        // in its OnEnable.
        if (auto* g = FindComponent<ToggleGroup>(j, "group", ctx)) c.group = g;
    });
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup", [](ToggleGroup& c, const Json& j, const SceneReadContext&) {
        Get(j, "allowSwitchOff", c.allowSwitchOff);
    });
    ComponentRegistry::Register<ScrollView>("ScrollView", [](ScrollView& c, const Json& j, const SceneReadContext& ctx) {
        // Content and viewport are references to objects, not components, so any object the path
        // finds is accepted.
        if (Object* o = Find(j, "content", ctx)) c.content = o;
        if (Object* o = Find(j, "viewport", ctx)) c.viewport = o;
        Get(j, "horizontal", c.horizontal);
        Get(j, "vertical", c.vertical);
        // Only these two names are known; another one leaves the movement type unchanged.
        GetEnum(j, "movementType", c.movementType,
                {{"Unrestricted", ScrollView::MovementType::Unrestricted}, {"Clamped", ScrollView::MovementType::Clamped}});
        Get(j, "scrollSensitivity", c.scrollSensitivity);
    });
    ComponentRegistry::Register<InputField>("InputField", [](InputField& c, const Json& j, const SceneReadContext& ctx) {
        ReadSelectable(c, j, ctx);
        if (auto* l = FindComponent<Label>(j, "textComponent", ctx)) c.textComponent = l;
        // Asks for a Graphic rather than a Label, so the placeholder need not be text, while
        // textComponent and errorLabel must be labels.
        if (auto* g = FindComponent<Graphic>(j, "placeholder", ctx)) c.placeholder = g;
        if (auto* b = FindComponent<Button>(j, "submitButton", ctx)) c.submitButton = b;
        if (auto* l = FindComponent<Label>(j, "errorLabel", ctx)) c.errorLabel = l;
        GetEnum(j, "contentType", c.contentType,
                {{"Standard", InputField::ContentType::Standard}, {"Password", InputField::ContentType::Password}});
        Get(j, "characterLimit", c.characterLimit);
        std::string text;
        Get(j, "text", text);
        // Comes after contentType and characterLimit, so SetText runs with the file's settings in
        // place. An empty or missing text makes no call, so the file cannot use "" to clear a text
        // already set.
        if (!text.empty()) c.SetText(text);
    });
    // Reached only on the first registration, because the early return at the top also skips these
    // two calls.
    RegisterLayoutComponents();
    RegisterWidgetComponents();
}

}  // namespace Engine::UI
