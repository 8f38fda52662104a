#include "Render/Structs/Root.h"

namespace Render {

Root Root::Parse(std::string_view jsonText) {
    Engine::Json doc;
    try {
        doc = Engine::Json::parse(jsonText);
    } catch (const Engine::Json::parse_error& e) {
        throw GameDataError("", std::string("not a JSON document: ") + e.what());
    }
    if (!doc.is_object()) Fields::ThrowMismatch("an object", doc);
    return FromJson<Root>(doc);
}

const Fields::Table<Root>& Root::Fields() {
    using namespace Fields;
    static const Table<Root> table{
        F<&Root::app>("app"),
        F<&Root::scenes>("scenes"),
        F<&Root::cg>("cg"),
        F<&Root::components>("components"),
        F<&Root::db>("db"),
        F<&Root::plugins>("plugins"),
        F<&Root::appMaterials>("appMaterials"),
        F<&Root::store>("store"),
        F<&Root::dataVersion>("dataVersion"),
    };
    return table;
}

}  // namespace Render
