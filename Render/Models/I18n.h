#pragma once
// The story's translations: the current language and the game-wide entries.
#include <string>

#include "Render/Structs/I18nConfig.h"

namespace Render {

class I18n {
public:
    static std::string locale;          // "" at start
    static List<I18nConfig> config;     // app.meta.t; null when never set or destroyed

    static std::string SetLocale(const std::string& langCode);
    static List<I18nConfig> SetConfig(const List<I18nConfig>& t);
    // The translation of key for the locale: the game-wide entry first, then localConfig; the
    // default when there is none, when the locale or key is blank or localConfig is absent.
    static OptStr Trans(const OptStr& key, const List<I18nConfig>& localConfig, const OptStr& defaultValue);
    static void Destroy();
};

}  // namespace Render
