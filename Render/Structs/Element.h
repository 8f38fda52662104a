#pragma once
// One element of a scene, component or job payload, with its style, fades and animation settings.
#include "Render/Structs/Component.h"
#include "Render/Structs/Effect.h"
#include "Render/Structs/GameAnimation.h"
#include "Render/Structs/I18nConfig.h"

namespace Render {

// Layout and look in web layout; every text may be template text.
struct ElementStyle {
    List<double> anchor;
    OptStr opacity;
    OptStr left;
    OptStr top;
    OptStr width;
    OptStr height;
    OptStr visible;
    OptStr backgroundColor;
    OptStr angle;
    OptStr flipX;
    OptStr flipY;
    OptStr color;
    OptStr fontSize;
    OptStr textAlign;
    OptStr fontFamily;
    OptStr fontStyle;
    OptStr fontWeight;
    OptStr textStrokeColor;
    OptStr textStrokeWidth;
    OptStr overflow;
    OptStr alpha;
    OptStr align;

    // Copies each text of source that is not blank, and anchor when present.
    static void Merge(ElementStyle& obj, const ElementStyle& source);

    static const Fields::Table<ElementStyle>& Fields();
};

struct ElementFade {
    OptStr isActive;
    OptStr duration;  // milliseconds

    // Copies isActive and duration when present (an empty text too).
    static void Merge(ElementFade& obj, const ElementFade& source);

    static const Fields::Table<ElementFade>& Fields();
};

struct ElementAnimation {
    OptStr autoplay;
    OptStr delay;        // ms
    OptStr repeatDelay;  // ms
    OptStr repeat;
    OptStr interval;  // ms per frame
    OptStr yoyo;

    bool IsAutoplay() const { return FlagOrTrue(autoplay); }
    static void Merge(ElementAnimation& obj, const ElementAnimation& source);

    static const Fields::Table<ElementAnimation>& Fields();
};

struct ElementAnim {
    OptStr key;  // name of a skeletal animation
    OptStr start;

    static const Fields::Table<ElementAnim>& Fields();
};

struct Element {
    OptStr _cid;
    OptStr type;
    ElementStyle style;
    List<Effect> effects;
    OptStr isActive;
    OptStr groupId;
    List<I18nConfig> t;
    OptStr handoffKey;
    OptStr url;
    OptStr autoplay;
    OptStr delay;
    OptStr repeatDelay;
    OptStr repeat;
    OptStr volume;
    ElementFade fadeIn;
    ElementFade fadeOut;
    List<std::string> stopTypeList;
    List<std::string> stopList;
    List<std::string> playList;
    OptStr forString;  // key "for"
    OptStr text;
    OptStr from;
    JsonMap paramsObj;  // key "params"
    ElementAnimation animation;
    GameAnimation config;
    List<ElementAnim> anims;
    List<std::string> skins;
    ElementStyle titleStyle;
    ElementStyle contentStyle;
    OptStr gameLogFirst;
    OptStr gameLogOrder;
    OptStr texture;
    OptStr x;
    OptStr y;
    List<double> anchor;
    double newVolume = 0;
    bool isPlaying = false;
    OptStr isWebPosition;
    Component component;

    bool IsActive() const { return FlagOrTrue(isActive); }
    bool IsWebPosition() const { return FlagOrTrue(isWebPosition); }

    // Patches obj in place with the present fields of source; styles, fades and animation are
    // merged, config is replaced only by a config with frames; type, newVolume, isPlaying and
    // component are kept.
    static void Merge(Element& obj, const Element& source);

    static const Fields::Table<Element>& Fields();
};

}  // namespace Render
