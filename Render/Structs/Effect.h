#pragma once
// One effect of an element, scene or pack, with its tween settings.
#include "Render/Structs/FieldTable.h"

namespace Render {

struct EffectTweenConfigProps {
    OptStr x;
    OptStr y;
    OptStr scaleX;
    OptStr scaleY;
    OptStr zoom;
    OptStr angle;
    OptStr alpha;

    static const Fields::Table<EffectTweenConfigProps>& Fields();
};

// Times in milliseconds.
struct EffectTweenConfig {
    OptStr delay;
    OptStr duration;
    OptStr repeat;
    OptStr repeatDelay;
    OptStr yoyo;
    EffectTweenConfigProps props;

    static const Fields::Table<EffectTweenConfig>& Fields();
};

struct Effect {
    OptStr _cid;
    OptStr type;
    OptStr name;
    OptStr renderOnTemplatePath;
    OptStr forString;  // key "for": the effect kind
    EffectTweenConfig tweenConfig;
    OptStr intensity;
    OptStr scale;
    OptStr flashColor;
    OptStr dryrun;
    OptStr fromAlpha;
    OptStr toAlpha;
    OptStr action;
    OptStr key;
    JsonMap paramsObj;  // key "params"

    // A copy whose "params" map and values are its own.
    Effect DeepClone() const;

    static const Fields::Table<Effect>& Fields();
};

}  // namespace Render
