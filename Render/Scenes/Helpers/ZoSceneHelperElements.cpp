/*
 * Prepares element records and builds the game objects of a scene from them. CreateGameObject
 * turns a group into an inline component, resolves the record's templates and percentages through
 * FormatGameObjData, and then picks the class by type. The records are changed in place, so the
 * order of these steps matters: the group's new position and size must exist before formatting
 * copies them to the fields the objects use. The remaining functions measure bounds, gather
 * element jobs and translate elements and jobs.
 */
#include <algorithm>
#include <array>
#include <utility>

#include "Engine/Core/Invariant.h"
#include "Render/Components/GameObjects/ZoAnimation.h"
#include "Render/Components/GameObjects/ZoAudio.h"
#include "Render/Components/GameObjects/ZoBackgroundImage.h"
#include "Render/Components/GameObjects/ZoButton.h"
#include "Render/Components/GameObjects/ZoElementConfig.h"
#include "Render/Components/GameObjects/ZoGameLog.h"
#include "Render/Components/GameObjects/ZoGroup.h"
#include "Render/Components/GameObjects/ZoSpine.h"
#include "Render/Components/GameObjects/ZoSprite.h"
#include "Render/Components/GameObjects/ZoText.h"
#include "Render/Components/GameObjects/ZoVideo.h"
#include "Render/Models/I18n.h"
#include "Render/Models/Scene.h"
#include "Render/Models/TypeString.h"
#include "Render/Scenes/Helpers/ZoSceneHelper.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/Utils/Float.h"

namespace Render {

namespace {

using StyleText = OptStr ElementStyle::*;

// The text fields of a style in declared order, without the colours and the anchor.
constexpr std::array<std::pair<const char*, StyleText>, 19> kFormattedStyle{{
    {"opacity", &ElementStyle::opacity},
    {"left", &ElementStyle::left},
    {"top", &ElementStyle::top},
    {"width", &ElementStyle::width},
    {"height", &ElementStyle::height},
    {"visible", &ElementStyle::visible},
    {"angle", &ElementStyle::angle},
    {"flipX", &ElementStyle::flipX},
    {"flipY", &ElementStyle::flipY},
    {"fontSize", &ElementStyle::fontSize},
    {"textAlign", &ElementStyle::textAlign},
    {"fontFamily", &ElementStyle::fontFamily},
    {"fontStyle", &ElementStyle::fontStyle},
    {"fontWeight", &ElementStyle::fontWeight},
    {"textStrokeColor", &ElementStyle::textStrokeColor},
    {"textStrokeWidth", &ElementStyle::textStrokeWidth},
    {"overflow", &ElementStyle::overflow},
    {"alpha", &ElementStyle::alpha},
    {"align", &ElementStyle::align},
}};

std::string Text(float v) { return Engine::Invariant::FormatFloat(v); }

// Resolves one style field in place: first its template, then its percentage. With a parent 1920
// wide, a left of "50%" is read as 50, divided by 100 and stored as 960.
void FormatStyleField(ElementStyle& style, const std::string& name, StyleText field, const JsonMap& parameters,
                      float parentWidth, float parentHeight) {
    OptStr& value = style.*field;
    std::string text = value.value_or("");
    const bool hadPercent = text.find('%') != std::string::npos;
    if (!text.empty() && (text[0] == '=' || text[0] == '$' || text[0] == '/')) {
        text = TypeString::Stringlize(text, parameters.get());
        value = OptStr(text);
    }
    // The percent test looks at the text as written, before templates.
    if (!hadPercent) return;
    float v = Float::FromString(text);
    // A template can consume its own percent sign. A result without one is taken as a fraction
    // already, so 0.5 of a width of 1920 also gives 960.
    if (text.find('%') != std::string::npos) v /= 100;
    // Just these four fields have a parent size to refer to. Any other field keeps its text,
    // percent sign included, and the number read above is dropped.
    if (name == "left" || name == "width")
        v *= parentWidth;
    else if (name == "top" || name == "height")
        v *= parentHeight;
    else
        return;
    value = OptStr(Text(v));
}

// Group members become an inline component whose corner is the group's left and top.
void MakeInlineComponent(Element& group, const std::vector<Element>& elements) {
    // The corner is read first because the group's style is replaced further down. This runs
    // before FormatGameObjData, so the group's and members' styles are read here as written, with
    // templates not yet resolved.
    const float groupLeft = ZoElementConfig::ReadDecimal(group.style.left);
    const float groupTop = ZoElementConfig::ReadDecimal(group.style.top);
    const bool groupHasEffects = group.effects && !group.effects->empty();

    std::vector<Element> copies;
    // A group without an id has no members (an absent groupId is not a match).
    if (!IsBlank(group._cid)) {
        for (const Element& member : elements) {
            if (!(member.groupId == group._cid)) continue;
            // Works on a copy, so the scene's own record keeps its position, group id and effects.
            Element copy = member;
            // Positions become relative to the group: a member at 300 in a group at 200 ends up at
            // 100.
            copy.style.left = OptStr(Text(ZoElementConfig::ReadDecimal(member.style.left) - groupLeft));
            copy.style.top = OptStr(Text(ZoElementConfig::ReadDecimal(member.style.top) - groupTop));
            // With its group id kept, the copy would be skipped by CreateGameObject as a member
            // drawn elsewhere.
            copy.groupId = OptStr("");
            // The group's effects act on the whole group.
            if (groupHasEffects) copy.effects = MakeList<Effect>();
            copies.push_back(std::move(copy));
        }
    }

    // The copies are already relative to the group's corner, so the right and bottom bounds serve
    // directly as width and height: members at 0 with width 100 and at 150 with width 50 give 200.
    const std::vector<float> bound = ZoSceneHelper::CalcBound(copies);
    // An empty group has no extent.
    const float w = copies.empty() ? 0.0f : bound[2];
    const float h = copies.empty() ? 0.0f : bound[3];

    // The anchor moves to the middle, so the position shifts by half the size to keep the corner
    // in place: left 200 with width 200 becomes 300. The style is built afresh, and of the group's
    // own fields only opacity and visible carry over.
    ElementStyle style;
    style.anchor = MakeList<double>({0.5, 0.5});
    style.left = OptStr(Text(groupLeft + w / 2));
    style.top = OptStr(Text(groupTop + h / 2));
    style.width = OptStr(Text(w));
    style.height = OptStr(Text(h));
    style.opacity = group.style.opacity;
    style.visible = group.style.visible;
    group.style = style;

    Component component;
    component.id = group._cid;
    // The move leaves nothing dependable in copies, so the size has to be worked out before this.
    component.elements = MakeList<Element>(std::move(copies));
    component.meta.editorConfig.width = w;
    component.meta.editorConfig.height = h;
    group.component = component;
}

}  // namespace

// Resolves the templates first and copies the results afterwards; in the reverse order texture, x,
// y and alpha would receive unresolved text.
void ZoSceneHelper::FormatGameObjData(Element& gameObjConfig, const JsonMap& parameters, float parentWidth,
                                      float parentHeight) {
    if (!IsBlank(gameObjConfig.url)) gameObjConfig.url = OptStr(TypeString::Stringlize(*gameObjConfig.url, parameters.get()));

    ElementStyle& style = gameObjConfig.style;
    for (const auto& [name, field] : kFormattedStyle) FormatStyleField(style, name, field, parameters, parentWidth, parentHeight);

    gameObjConfig.texture = gameObjConfig.url;
    // An absent left or top leaves the record's own x or y untouched.
    if (style.left) gameObjConfig.x = style.left;
    if (style.top) gameObjConfig.y = style.top;
    // When both are given, opacity replaces alpha.
    if (style.opacity) style.alpha = style.opacity;
    if (style.anchor) gameObjConfig.anchor = style.anchor;
}

// Returns null for members of a group, inactive records, unknown types and types whose source is
// missing. The caller's record is changed even when no object results, except for a group member,
// which is left before formatting.
std::shared_ptr<ZoGameObject> ZoSceneHelper::CreateGameObject(ZoScene* scene, Element& config,
                                                              const std::vector<Element>& elements) {
    // Must come before formatting, which copies the group's computed left, top and anchor on to x,
    // y and anchor.
    if (config.type == "group") {
        MakeInlineComponent(config, elements);
    } else if (!IsBlank(config.groupId)) {
        // Drawn inside its group.
        return nullptr;
    }
    const Engine::Vector2 design = ZoGameObject::DesignSize();
    // Percentages of elements built here refer to the design size. Without a scene, templates see
    // no parameters.
    FormatGameObjData(config, scene ? scene->props : nullptr, design.x, design.y);
    // Asked after formatting, so it sees the resolved record.
    if (!config.IsActive()) return nullptr;

    const std::string type = config.type.value_or("");
    if (type == "bg") return std::make_shared<ZoBackgroundImage>(scene, config);
    if (type == "btn") return std::make_shared<ZoButton>(scene, config);
    if (type == "img") return std::make_shared<ZoSprite>(scene, config);
    if (type == "text") return std::make_shared<ZoText>(scene, config);
    if (type == "component") return IsBlank(config.from) ? nullptr : std::make_shared<ZoComponent>(scene, config);
    if (type == "group") return std::make_shared<ZoGroup>(scene, config);
    // The url is tested after its template has run, so a template that yields blank text creates
    // no audio object; video below follows the same rule.
    if (type == "music" || type == "sound" || type == "voice")
        return IsBlank(config.url) ? nullptr : ZoAudio::Create(scene, config);
    if (type == "animation") return std::make_shared<ZoAnimation>(scene, config);
    if (type == "spine") return std::make_shared<ZoSpine>(scene, config);
    if (type == "video") return IsBlank(config.url) ? nullptr : std::make_shared<ZoVideo>(scene, config);
    if (type == "gameLog") return std::make_shared<ZoGameLog>(scene, config);
    return nullptr;
}

// An absent anchor counts as 0, which makes left and top the corner. An element at left 300 with
// width 100 and a horizontal anchor of 0.5 spans 250 to 350.
std::vector<float> ZoSceneHelper::CalcBound(const std::vector<Element>& elements) {
    // The start values limit the result: the smallest left cannot exceed 1920 nor the smallest top
    // 1080, even if every element lies beyond them. An empty list returns these values unchanged.
    float minLeft = 1920, minTop = 1080, maxRight = -999999, maxBottom = -999999;
    for (const Element& e : elements) {
        const float left = ZoElementConfig::ReadDecimal(e.style.left);
        const float top = ZoElementConfig::ReadDecimal(e.style.top);
        const float width = ZoElementConfig::ReadDecimal(e.style.width);
        const float height = ZoElementConfig::ReadDecimal(e.style.height);
        const List<double>& anchor = e.style.anchor;
        const float ax = anchor && anchor->size() > 0 ? static_cast<float>((*anchor)[0]) : 0.0f;
        const float ay = anchor && anchor->size() > 1 ? static_cast<float>((*anchor)[1]) : 0.0f;
        minLeft = std::min(minLeft, left);
        if (ax > 0) minLeft = std::min(minLeft, left - ax * width);
        maxBottom = std::max(maxBottom, top + (1 - ay) * height);
        maxRight = std::max(maxRight, left + (1 - ax) * width);
        minTop = std::min(minTop, top);
        if (ay > 0) minTop = std::min(minTop, top - ay * height);
    }
    return {minLeft, minTop, maxRight, maxBottom};
}

// Adds to out without clearing it, so results of several lists can be gathered in one vector, in
// job order.
void ZoSceneHelper::CollectElementJobs(const List<Job>& jobs, const JsonMap& parameters, std::vector<Job>& out) {
    if (!jobs) return;
    for (const Job& job : *jobs) {
        if (job.type == "element") {
            out.push_back(job);
        } else if (job.type == "if") {
            // Each "if" job is evaluated in a list of its own, so the choice made for one does not
            // affect the next.
            const List<Job> chosen = Models::Scene::RunIfJobs(MakeList<Job>({job}), parameters);
            if (!chosen) continue;
            for (const Job& c : *chosen)
                if (c.type == "element") out.push_back(c);
        }
    }
}

// The url is translated in two steps: first with the url itself as the key, then, if the element
// has its own entries, under the key "url" starting from the first result. The text is translated
// by the second way alone.
void ZoSceneHelper::TranslateElement(Element& obj) {
    obj.url = I18n::Trans(obj.url, MakeList<I18nConfig>(), obj.url);
    // texture has to follow each change of url, since FormatGameObjData made them equal and may
    // have run already or not.
    obj.texture = obj.url;
    if (obj.t) {
        obj.url = I18n::Trans(OptStr("url"), obj.t, obj.url);
        obj.texture = obj.url;
        obj.text = I18n::Trans(OptStr("text"), obj.t, obj.text);
    }
}

// Follows TranslateElement, but the job's entries use keys with the "payload." prefix, and the
// payload's texture is not updated here.
void ZoSceneHelper::TranslateJob(Job& job) {
    Element& payload = job.payload;
    payload.url = I18n::Trans(payload.url, MakeList<I18nConfig>(), payload.url);
    if (job.t) {
        payload.url = I18n::Trans(OptStr("payload.url"), job.t, payload.url);
        payload.text = I18n::Trans(OptStr("payload.text"), job.t, payload.text);
    }
}

}  // namespace Render
