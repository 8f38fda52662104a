#pragma once
// Helpers of the scene runtime.
#include "Render/Structs/I18nConfig.h"
#include "Render/Structs/Prop.h"

namespace Render {

class ZoSceneHelper {
public:
    // Resolves the prop declarations against the given parameters: `props` receives each
    // resolved (untranslated) value in declaration order, so later defaults can read earlier
    // props; the result holds the translated values for display. None without declarations.
    // Throws when a value that must be read as text is an object or an array.
    static JsonMap SetProps(const JsonMap& props, const Map<Prop>& propsConfig, const JsonMap& parameters,
                            const List<I18nConfig>& tConfig);
};

}  // namespace Render
