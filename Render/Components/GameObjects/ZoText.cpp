/*
 * Resolves an element's text against the props, puts it into a pooled view and fits the label's
 * box to it. Render rebuilds the text config from the record, sets the content and calls Layout
 * once the font is there. Layout measures through GetHeight, which may raise the config's height,
 * and then places the outer box and the label inside it. Both write into the text config, so their
 * results last only until the next Render.
 */
#include "Render/Components/GameObjects/ZoText.h"

#include <algorithm>

#include "Engine/UI/ColorText.h"
#include "Engine/UI/Layout.h"
#include "Render/Components/GameObjects/ViewObjectLease.h"
#include "Render/Models/TypeString.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/Utils/Color.h"
#include "Render/Utils/Regex.h"
#include "Render/View/Request/Request.h"
#include "Render/View/ViewObjects/ZoTextViewObject.h"

namespace Render {

namespace {

const Regex& FunctionTemplate() {
    static const Regex re(R"(^/([a-zA-Z]+)\((.*)\))");
    return re;
}

// The length in bytes of the white space at the start of s (ASCII, no-break and ideographic spaces).
std::size_t LeadingWhiteSpace(const std::string& s) {
    // Works on UTF-8 bytes: the no-break space takes two and the ideographic space three. A
    // compare near the end of the string is cut to the bytes left, so it can't run past it.
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == ' ' || (c >= '\t' && c <= '\r')) {
            ++i;
        } else if (s.compare(i, 2, "\xC2\xA0") == 0) {
            i += 2;
        } else if (s.compare(i, 3, "\xE3\x80\x80") == 0) {
            i += 3;
        } else {
            break;
        }
    }
    return i;
}

Engine::RectTransform* TransformOf(Engine::UI::Label* label) {
    return label && label->GetObject() ? &label->GetObject()->Transform() : nullptr;
}

void SetRect(Engine::RectTransform* rect, Engine::Vector2 size, Engine::Vector2 position) {
    if (!rect) return;
    rect->sizeDelta = size;
    rect->anchoredPosition = position;
    rect->hasChanged = true;
}

}  // namespace

ZoText::ZoText(ZoScene* scene, const Element& config) {
    zoType = "text";
    _config = config;
    SetScene(scene);
    Init();
}

void ZoText::Prepare() {
    ZoTextViewObject* view = TakeView(_txtViewObj);
    // A view from the pool may still carry the colour of its last user.
    if (view && view->GetUIBackground()) view->GetUIBackground()->color = ZoTextViewObject::kBackgroundColor;
}

Engine::UI::Label* ZoText::GetText() const {
    ZoTextViewObject* view = _txtViewObj.Get();
    return view ? view->GetUIContent() : nullptr;
}

void ZoText::Render(const JsonMap& propsTArg, bool, bool) {
    if (IsDestroyed()) return;
    ZoScene* scene = GetScene();
    const JsonMap propsT = propsTArg ? propsTArg : (scene ? scene->propsT : nullptr);
    _textConfig = ZoTextConfig::From(_config);
    ZoTextViewObject* view = _txtViewObj.Get();

    if (_textConfig.overflow == "scroll") {
        // Has to precede the blocksRaycasts line below, since scrolling needs the group to receive
        // pointer input.
        hasClickEvent = true;
        if (view) view->EnableScroll(true);
    }
    if (view && view->GetUIBackground()) view->GetUIBackground()->color = _textConfig.backgroundColor;
    if (Engine::UI::CanvasGroup* group = GetCanvasGroup()) group->blocksRaycasts = hasClickEvent;

    std::string source = _textConfig.text;
    // Text that isn't of the form /name(...) gets a "$" in front before it is resolved.
    if (!FunctionTemplate().IsMatch(source)) source = "$" + source;
    std::string shown = TypeString::Stringlize(source, propsT.get(), true);
    // A whole leading run of white space becomes one no-break space, but only if it begins with a
    // plain space: three spaces and "hi" become one no-break space and "hi".
    if (!shown.empty() && shown[0] == ' ') shown = "\xC2\xA0" + shown.substr(LeadingWhiteSpace(shown));
    parsedText = shown;
    if (shown != _prevText) {
        _prevText = shown;
        if (view) view->SetContent(shown);
    }

    if (Request::LoadFont(_textConfig.fontFamily)) Layout();

    if (Engine::UI::CanvasGroup* group = GetCanvasGroup()) group->alpha = _textConfig.alpha;
    SetAngle(_textConfig.angle);
    ApplyPivot();
    ApplyFlip(_textConfig.flipX, _textConfig.flipY);
    ApplyActive(_textConfig.visible);
    if (view) view->SetVisible(_textConfig.visible);
    PostRender();
}

void ZoText::Layout() {
    ZoTextViewObject* view = _txtViewObj.Get();
    Engine::UI::Label* label = GetText();
    if (!view || !label) return;
    ZoTextConfig& c = _textConfig;

    label->fontSize = c.fontSize;
    label->verticalOverflow = Engine::Text::VerticalWrapMode::Overflow;
    label->color = c.color;
    label->fontName = c.fontFamily;
    label->font = Request::LoadFont(c.fontFamily);
    label->alignment = c.align;
    label->fontStyle = c.fontStyle;
    // Measured after the font, size and style are set, as the preferred width depends on them.
    if (c.width <= 0) c.width = label->PreferredWidth();

    // Heights are measured at spacing 1; the 0.92 used for drawing is set only after the last
    // measurement.
    label->lineSpacing = 1;
    Engine::RectTransform* textRect = TransformOf(label);
    // The width goes in first so that lines wrap as they will be drawn. This pass leaves the
    // config's height alone; the next call may raise it.
    SetRect(textRect, {c.width + 1, GetHeight(false)}, textRect ? textRect->anchoredPosition : Engine::Vector2{});

    const float h = GetHeight(true);
    const int n = label->LineCount();
    const float p = label->PreferredHeight();

    Engine::Vector2 position{c.x, c.y};
    if (c.isWebPosition) {
        // Without a laid-out line there is no per-line excess to take off.
        float e = n > 0 ? (p - c.height) / static_cast<float>(n) : 0.0f;
        // Written as a negation so that NaN also becomes 0.
        if (!(e > 0)) e = 0;
        // With one line, a preferred height of 24 and a box raised to 22.6, the excess is 1.4 and
        // y moves by 0.7 - 1.4 = -0.7.
        c.y = (h - c.height) / 2 + c.y - e;
        position = CalcAnchoredPosition(c.x + c.textOffsetX, c.y + c.textOffsetY);
    }
    SetRect(GetRectTransform(), {c.width + 1, c.height}, position);
    SetRect(textRect, {c.width + 1, h}, {0, 0});
    label->lineSpacing = 0.92f;

    // The label grows to its full text height and shifts so that the tops line up: text of 300 in
    // a box of 100 moves by -100.
    if (c.overflow == "scroll") SetRect(textRect, {c.width + 1, p}, {0, -(p - h) / 2});

    if (IsBlank(c.textStrokeColor)) {
        view->SetOutline(Engine::UI::Color::Clear(), 0);
    } else {
        const auto color = Engine::UI::ColorText::FromHex(Color::ToHex(*c.textStrokeColor));
        view->SetOutline(color.value_or(Engine::UI::Color{0, 0, 0, 1}), static_cast<float>(c.textStrokeWidth) * 0.25f);
    }
}

float ZoText::GetHeight(bool needUpdateHeight) {
    Engine::UI::Label* label = GetText();
    ZoTextConfig& c = _textConfig;
    const float H = c.height;
    if (!label) return H;
    label->SetEnabled(true);
    const float p = label->PreferredHeight();
    const int n = label->LineCount();
    const float f = static_cast<float>(c.fontSize);
    const bool scroll = c.overflow == "scroll";

    if (H <= 0 && !c.isWebPosition) return H;
    // A given height stands if the text fits, scrolls or isn't placed by web layout.
    if (H > 0 && (p <= H || !c.isWebPosition || scroll)) return H;
    // At least 1.13 times the font size per line: size 20 on two lines gives 45.2, which replaces
    // a given height of 20.
    const float b = std::max(f * 1.13f * static_cast<float>(n), H);
    if (needUpdateHeight) c.height = b;
    return scroll ? b : std::max(p, b);
}

void ZoText::OnDestroyed() {
    ZoGameObject::OnDestroyed();
    // A typewriter still typing into the label stops with it.
    if (Engine::UI::Label* label = GetText()) Engine::TweenManager::Default().KillAll(label);
    // Comes last because the label is reached through the view, which is given up here.
    ReturnView(_txtViewObj);
}

}  // namespace Render
