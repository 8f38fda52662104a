#include "Render/Structs/Element.h"

#include "Render/Structs/Job.h"

namespace Render {

void ElementStyle::Merge(ElementStyle& obj, const ElementStyle& source) { Fields::MergeRecord(obj, source); }
void ElementFade::Merge(ElementFade& obj, const ElementFade& source) { Fields::MergeRecord(obj, source); }
void ElementAnimation::Merge(ElementAnimation& obj, const ElementAnimation& source) {
    Fields::MergeRecord(obj, source);
}
void Element::Merge(Element& obj, const Element& source) { Fields::MergeRecord(obj, source); }

const Fields::Table<ElementStyle>& ElementStyle::Fields() {
    using namespace Fields;
    using S = ElementStyle;
    constexpr MergeRule T = MergeRule::NotBlank;
    static const Table<S> table{
        F<&S::anchor, MergeRule::Present>("anchor"),
        F<&S::opacity, T>("opacity"),
        F<&S::left, T>("left"),
        F<&S::top, T>("top"),
        F<&S::width, T>("width"),
        F<&S::height, T>("height"),
        F<&S::visible, T>("visible"),
        F<&S::backgroundColor, T>("backgroundColor"),
        F<&S::angle, T>("angle"),
        F<&S::flipX, T>("flipX"),
        F<&S::flipY, T>("flipY"),
        F<&S::color, T>("color"),
        F<&S::fontSize, T>("fontSize"),
        F<&S::textAlign, T>("textAlign"),
        F<&S::fontFamily, T>("fontFamily"),
        F<&S::fontStyle, T>("fontStyle"),
        F<&S::fontWeight, T>("fontWeight"),
        F<&S::textStrokeColor, T>("textStrokeColor"),
        F<&S::textStrokeWidth, T>("textStrokeWidth"),
        F<&S::overflow, T>("overflow"),
        F<&S::alpha, T>("alpha"),
        F<&S::align, T>("align"),
    };
    return table;
}

const Fields::Table<ElementFade>& ElementFade::Fields() {
    using namespace Fields;
    static const Table<ElementFade> table{
        F<&ElementFade::isActive, MergeRule::Present>("isActive"),
        F<&ElementFade::duration, MergeRule::Present>("duration"),
    };
    return table;
}

const Fields::Table<ElementAnimation>& ElementAnimation::Fields() {
    using namespace Fields;
    using A = ElementAnimation;
    constexpr MergeRule P = MergeRule::Present;
    static const Table<A> table{
        F<&A::autoplay, P>("autoplay"), F<&A::delay, P>("delay"),       F<&A::repeatDelay, P>("repeatDelay"),
        F<&A::repeat, P>("repeat"),     F<&A::interval, P>("interval"), F<&A::yoyo, P>("yoyo"),
    };
    return table;
}

const Fields::Table<ElementAnim>& ElementAnim::Fields() {
    using namespace Fields;
    static const Table<ElementAnim> table{
        F<&ElementAnim::key>("key"),
        F<&ElementAnim::start>("start"),
    };
    return table;
}

namespace {

// A config replaces the old one (meta and frames together) only when it has frames.
void MergeConfig(Element& obj, const Element& source) {
    if (source.config.frames && !source.config.frames->empty()) obj.config = source.config;
}

}  // namespace

const Fields::Table<Element>& Element::Fields() {
    using namespace Fields;
    using E = Element;
    constexpr MergeRule P = MergeRule::Present;
    constexpr MergeRule N = MergeRule::Nested;
    static const Table<E> table{
        F<&E::_cid, P>("_cid"),
        F<&E::type>("type"),
        F<&E::style, N>("style"),
        F<&E::effects, P>("effects"),
        F<&E::isActive, P>("isActive"),
        F<&E::groupId, P>("groupId"),
        F<&E::t, P>("t"),
        F<&E::handoffKey, P>("handoffKey"),
        F<&E::url, P>("url"),
        F<&E::autoplay, P>("autoplay"),
        F<&E::delay, P>("delay"),
        F<&E::repeatDelay, P>("repeatDelay"),
        F<&E::repeat, P>("repeat"),
        F<&E::volume, P>("volume"),
        F<&E::fadeIn, N>("fadeIn"),
        F<&E::fadeOut, N>("fadeOut"),
        F<&E::stopTypeList, P>("stopTypeList"),
        F<&E::stopList, P>("stopList"),
        F<&E::playList, P>("playList"),
        F<&E::forString, P>("for"),
        F<&E::text, P>("text"),
        F<&E::from, P>("from"),
        F<&E::paramsObj, P>("params"),
        F<&E::animation, N>("animation"),
        F<&E::config>("config").WithMerge(&MergeConfig),
        F<&E::anims, P>("anims"),
        F<&E::skins, P>("skins"),
        F<&E::titleStyle, N>("titleStyle"),
        F<&E::contentStyle, N>("contentStyle"),
        F<&E::gameLogFirst, P>("gameLogFirst"),
        F<&E::gameLogOrder, P>("gameLogOrder"),
        F<&E::texture, P>("texture"),
        F<&E::x, P>("x"),
        F<&E::y, P>("y"),
        F<&E::anchor, P>("anchor"),
        F<&E::newVolume>("newVolume"),
        F<&E::isPlaying>("isPlaying"),
        F<&E::isWebPosition, P>("isWebPosition"),
        F<&E::component>("component"),
    };
    return table;
}

}  // namespace Render
