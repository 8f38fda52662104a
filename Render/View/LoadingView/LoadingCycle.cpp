/*
 * Shows a ring that fills up during a press, with a tip in the chosen language. Singleton finds or
 * builds the ring and caches it; SetFill then sets the language, shows the ring and shrinks the
 * mask that covers it, while FollowCursor moves it to the pointer. The language passes from _lang
 * through Locale to the text and font tables, both of which fall back to their Default row. Steps
 * that touch the mask or tip test for null, so a ring without them still keeps its percentage.
 */
#include "Render/View/LoadingView/LoadingCycle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Engine/Core/Console.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Graphics/Sprite.h"
#include "Engine/IO/Files.h"
#include "Engine/Scene/CloneMap.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneFile.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Render/View/Popup/LoginTexts.h"

namespace Render {

Engine::Ref<LoadingCycle> LoadingCycle::_singleton;
// Drops the cached ring on reset, so the next Singleton call searches or builds again.
const Engine::ResetEntry LoadingCycle::_reset{"LoadingCycle", Engine::ResetRank::kProgram, [] { _singleton.Reset(); }};

const std::map<ELocaleType, std::map<std::string, std::string>>& LoadingCycle::LangConfig() {
    static const std::map<ELocaleType, std::map<std::string, std::string>> config = {
        {ELocaleType::Default, {{"tip", "Fast-Forward"}}},
        {ELocaleType::DE_DE, {{"tip", "Schneller Vorlauf"}}},
        {ELocaleType::EN_US, {{"tip", "Fast-Forward"}}},
        {ELocaleType::ES_ES, {{"tip", "Avance rápido"}}},
        {ELocaleType::FR_FR, {{"tip", "Accélérer"}}},
        {ELocaleType::JA_JP, {{"tip", "長押しで早送り"}}},
        {ELocaleType::KO_KR, {{"tip", "빨리감기"}}},
        {ELocaleType::PT_BR, {{"tip", "Avançar"}}},
        {ELocaleType::RU_RU, {{"tip", "Перемотать вперед"}}},
        {ELocaleType::TH_TH, {{"tip", "กรอไปข้างหน้า"}}},
        {ELocaleType::TR_TR, {{"tip", "ileri sar"}}},
        {ELocaleType::VI_VN, {{"tip", "Tua nhanh về phía trước"}}},
        {ELocaleType::ZH_CN, {{"tip", "长按快进"}}},
        {ELocaleType::ZH_TW, {{"tip", "長按快進"}}},
    };
    return config;
}

const std::map<ELocaleType, std::string>& LoadingCycle::FontFamily() {
    // Locales without a row, such as DE_DE, use the Default font; FontName reads that row with
    // at(), so it must stay.
    static const std::map<ELocaleType, std::string> fonts = {
        {ELocaleType::Default, "NotoSans-Medium"},     {ELocaleType::ZH_TW, "NotoSansCJKtc-Medium"},
        {ELocaleType::ZH_CN, "NotoSansCJKsc-Medium"},  {ELocaleType::JA_JP, "NotoSansCJKjp-Medium"},
        {ELocaleType::TH_TH, "NotoSansThai-Medium"},   {ELocaleType::KO_KR, "NotoSansCJKkr-Medium"},
    };
    return fonts;
}

namespace {

// The built-in template, read from the content folder's Resources; none when it is missing.
std::shared_ptr<Engine::Object> LoadTemplate() {
    const std::string path =
        Engine::Files::Combine(Engine::Files::ContentPath(), std::string("Resources/") + LoadingCycle::kTemplate + ".json");
    auto text = Engine::Files::ReadText(path);
    if (!text) return nullptr;
    // With exceptions off, bad JSON comes back as a discarded value, which is logged; a missing
    // file has already returned null without a line.
    auto json = Engine::Json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        Engine::Console::Error(std::string("Unreadable template ") + LoadingCycle::kTemplate);
        return nullptr;
    }
    return Engine::SceneFile::ParseObject(json, LoadingCycle::kTemplate);
}

}  // namespace

LoadingCycle* LoadingCycle::Singleton() {
    if (auto* ring = _singleton.Get()) return ring;
    if (auto* found = Engine::Object::FindObjectOfType<LoadingCycle>()) {
        _singleton = found;
        return found;
    }

    Engine::Object* view = Engine::Object::Create("LoadingView");
    view->AddComponent<Engine::UI::Canvas>()->SetSortingOrder(Engine::UI::Canvas::kMaxSortingOrder);
    view->AddComponent<Engine::UI::CanvasScaler>();

    LoadingCycle* ring = nullptr;
    // A missing file, bad JSON or a copy without the component leaves ring null for the fallback
    // below.
    if (auto tmpl = LoadTemplate())
        if (Engine::Object* copy = Engine::Instantiate(*tmpl, view)) ring = copy->GetComponent<LoadingCycle>();
    if (!ring) {
        Engine::Console::Error(std::string("The template ") + kTemplate + " has no ring; using a bare one");
        Engine::Object* copy = Engine::Object::Create("LoadingCycle(Clone)", view);
        // Starts hidden until SetFill or Display shows it. No mask is set on it, so SetFill only
        // records its percentage.
        copy->SetActive(false);
        ring = copy->AddComponent<LoadingCycle>();
    }
    ring->GetObject()->Transform().localPosition = {0, 0, 0};
    _singleton = ring;
    return ring;
}

void LoadingCycle::SetFill(float percentage, const std::string& lang) {
    SetLang(lang);
    Display(true);
    const float fill = std::clamp(percentage, 0.0f, 1.0f);
    CurrentPercentage = fill;
    // The mask covers what isn't done yet: a fill of 0.25 leaves 0.75 of the ring covered.
    if (auto* mask = UImg_Mask.Get()) mask->SetFillAmount(1 - fill);
}

void LoadingCycle::FollowCursor() {
    // The ring's canvas has one canvas unit per screen pixel; the pointer has a bottom-left origin.
    auto& t = Transform();
    // Both anchors go to the parent's bottom-left corner, so anchoredPosition counts from the same
    // origin as the pointer.
    t.anchorMin = t.anchorMax = {0, 0};
    t.anchoredPosition = Engine::Input::MousePosition();
    t.hasChanged = true;
}

void LoadingCycle::Display(bool display) {
    if (auto* o = GetObject()) o->SetActive(display);
}

void LoadingCycle::SetLang(const std::optional<std::string>& lang) {
    // The tip of this ring, wherever the ring was found or copied to.
    if (!tip.Get()) {
        // Looking for the tip shows the ring as a side effect, so a direct SetLang call on a ring
        // without one makes it visible.
        Display(true);
        if (auto* o = GetObject() ? GetObject()->FindChild("Tip") : nullptr) tip = o->GetComponent<Engine::UI::Label>();
    }
    // Must be set before the text and font are looked up, as both go through Locale, which reads
    // _lang.
    _lang = LoginTexts::LangKey(lang.value_or("default"));

    if (auto* label = tip.Get()) {
        label->SetText(GetLangConfigValue("tip"));
        label->fontName = FontName();
    }
}

ELocaleType LoadingCycle::Locale() const { return LoginTexts::LocaleOf(_lang); }

std::string LoadingCycle::FontName() const {
    auto it = FontFamily().find(Locale());
    return it != FontFamily().end() ? it->second : FontFamily().at(ELocaleType::Default);
}

// Falls back when the locale has no row, as with IT_IT, or the row lacks the key; the text is
// empty when Default lacks it too.
std::string LoadingCycle::GetLangConfigValue(const std::string& key) const {
    auto table = LangConfig().find(Locale());
    if (table != LangConfig().end()) {
        auto v = table->second.find(key);
        if (v != table->second.end()) return v->second;
    }
    const auto& fallback = LangConfig().at(ELocaleType::Default);
    auto v = fallback.find(key);
    return v != fallback.end() ? v->second : std::string();
}

std::shared_ptr<Engine::Sprite> LoadingCycle::RingSprite() {
    static const std::shared_ptr<Engine::Sprite> sprite = [] {
        // A white ring with soft edges: outer radius 62, inner 46, in a 128 x 128 texture.
        constexpr int size = 128;
        constexpr float outer = 62, inner = 46;
        auto texture = Engine::Texture::Create(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // The 0.5 takes the pixel's centre, so columns 0 and 127 lie at -63.5 and 63.5 and
                // the ring is symmetrical.
                const float dx = static_cast<float>(x) + 0.5f - size / 2.0f;
                const float dy = static_cast<float>(y) + 0.5f - size / 2.0f;
                const float d = std::sqrt(dx * dx + dy * dy);
                // The distance to the nearer edge plus 0.5 gives a one-pixel soft rim: d 54 gives
                // 8.5, clamped to 1; d 62 gives 0.5, alpha 128; d 62.5 gives 0.
                const float coverage = std::clamp(std::min(outer - d, d - inner) + 0.5f, 0.0f, 1.0f);
                texture->SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(coverage * 255))});
            }
        auto ring = Engine::Sprite::FromTexture(texture);
        ring->SetName("LoadingRing");
        return ring;
    }();
    return sprite;
}

void LoadingCycle::Awake() {
    if (auto* o = GetObject() ? GetObject()->FindChild("Ring") : nullptr)
        if (auto* ring = o->GetComponent<Engine::UI::Image>(); ring && !ring->sprite) ring->sprite = RingSprite();
    // The mask uncovers the ring clockwise from the top as the fill grows.
    if (auto* mask = UImg_Mask.Get()) {
        if (!mask->sprite) mask->sprite = RingSprite();
        mask->type = Engine::UI::Image::Type::Filled;
        mask->fillMethod = Engine::UI::Image::FillMethod::Radial360;
        mask->fillOrigin = 2;
        // Uses the stored percentage so that a fill set before Awake is not lost.
        mask->SetFillAmount(1 - CurrentPercentage);
    }
}

// Points a copy's references at its own mask and tip instead of the source's; a new Ref field
// needs a line here too.
void LoadingCycle::RemapReferences(const Engine::CloneMap& map) {
    UImg_Mask = map.Remap(UImg_Mask.Get());
    tip = map.Remap(tip.Get());
}

}  // namespace Render
