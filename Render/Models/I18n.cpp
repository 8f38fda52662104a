/*
 * Chooses the text for a key from two lists, the game-wide one held here and a local one passed by
 * the caller. Locale and game-wide list must both be set before Trans can translate; until then it
 * returns the default. A program reset clears both, whereas Destroy drops the list and keeps the
 * locale.
 */
#include "Render/Models/I18n.h"

#include "Engine/Core/ResetRegistry.h"

namespace Render {

std::string I18n::locale;
List<I18nConfig> I18n::config;

namespace {
const Engine::ResetEntry kReset{"I18n", Engine::ResetRank::kProgramState, [] {
    I18n::locale.clear();
    I18n::config = nullptr;
}};
}  // namespace

std::string I18n::SetLocale(const std::string& langCode) {
    locale = langCode;
    return locale;
}

List<I18nConfig> I18n::SetConfig(const List<I18nConfig>& t) {
    config = t;
    return config;
}

namespace {

const I18nConfig* FindEntry(const std::vector<I18nConfig>& entries, const std::string& lang, const std::string& key) {
    for (const auto& entry : entries)
        if (entry.lang == lang && entry.key == key) return &entry;
    return nullptr;
}

}  // namespace

OptStr I18n::Trans(const OptStr& key, const List<I18nConfig>& localConfig, const OptStr& defaultValue) {
    if (IsBlank(locale) || IsBlank(key) || !localConfig) return defaultValue;
    // Without a game-wide list the local entries are not consulted either.
    if (!config) return defaultValue;
    OptStr candidate = std::string();
    if (const I18nConfig* entry = FindEntry(*config, locale, *key)) candidate = entry->value;
    // An empty translation counts as none, so a blank game-wide entry still lets the local one
    // through.
    if (!candidate || candidate->empty())
        if (const I18nConfig* entry = FindEntry(*localConfig, locale, *key)) candidate = entry->value;
    if (candidate && !candidate->empty()) return candidate;
    return defaultValue;
}

void I18n::Destroy() { config = nullptr; }

}  // namespace Render
