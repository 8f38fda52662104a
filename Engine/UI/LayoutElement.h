#pragma once
// The sizes an object asks of a layout group or content-size fitter, per axis. Without this
// component an object asks what its layout group or label measures (nothing otherwise); a value of 0
// or more here replaces the measured one. An object that ignores layout is left where it is.
#include "Engine/Scene/Component.h"

namespace Engine::UI {

// What an object asks along one axis: at least `min`, ideally `preferred`, and a share of any
// room left over in proportion to `flexible`.
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

class LayoutElement : public ComponentOf<LayoutElement> {
public:
    bool ignoreLayout = false;
    // Negative: not set.
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    // The measured sizes with the set values put in; axis 0 is x, 1 is y.
    LayoutSizes Apply(int axis, LayoutSizes measured) const;
};

}  // namespace Engine::UI
