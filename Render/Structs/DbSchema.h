#pragma once
// Schema and initial rows of one table of the game database.
#include "Render/Structs/I18nConfig.h"

namespace Render {

struct DbSchemaProperty {
    OptStr type;  // "integer", "string" or another type
    Engine::Json minLength;
    Engine::Json maxLength;
    Engine::Json minimum;
    Engine::Json maximum;
    Engine::Json defaultValue;  // key "default"
    List<I18nConfig> t;

    // The text of the value when it is an integer, a decimal number or a text; null otherwise.
    OptStr minLengthStr() const;
    OptStr maxLengthStr() const;
    OptStr minimumStr() const;
    OptStr maximumStr() const;

    static const Fields::Table<DbSchemaProperty>& Fields();
};

struct DbSchemaItems {
    OptStr type;
    List<std::string> required;
    Map<DbSchemaProperty> properties;

    static const Fields::Table<DbSchemaItems>& Fields();
};

struct DbSchema {
    OptStr type;
    DbSchemaItems items;
    List<Engine::Json> defaultValue;  // key "default": the initial rows, each a JSON object

    static const Fields::Table<DbSchema>& Fields();
};

}  // namespace Render
