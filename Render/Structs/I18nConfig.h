#pragma once
// One translation entry: what is translated (key), the translation (value) and its language.
#include "Render/Structs/FieldTable.h"

namespace Render {

struct I18nConfig {
    OptStr key;
    OptStr value;
    OptStr lang;

    I18nConfig() = default;
    I18nConfig(OptStr key, OptStr value, OptStr lang)
        : key(std::move(key)), value(std::move(value)), lang(std::move(lang)) {}
    // From a JSON object: its members "key", "value" and "lang" as text; absent members give null.
    explicit I18nConfig(const Engine::Json& object);

    static const Fields::Table<I18nConfig>& Fields();
};

}  // namespace Render
