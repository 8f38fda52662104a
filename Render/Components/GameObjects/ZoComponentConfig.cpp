/*
 * Builds a component's typed settings from an element record: ZoElementConfig readers turn the
 * record's texts into numbers and flags, ZoGameObject::DesignSize gives the app size, and a
 * component definition looked up last adds the parts that the record itself lacks.
 */
#include "Render/Components/GameObjects/ZoComponentConfig.h"

#include "Render/App/App.h"
#include "Render/Components/GameObjects/ZoElementConfig.h"
#include "Render/Components/GameObjects/ZoGameObject.h"

namespace Render {

ZoComponentConfig ZoComponentConfig::From(const Element& record) {
    ZoComponentConfig c;
    const ElementStyle& style = record.style;
    c.id = record.from.value_or("");
    c.x = ZoElementConfig::ReadDecimal(record.x);
    c.y = ZoElementConfig::ReadDecimal(record.y);
    const Engine::Vector2 design = ZoGameObject::DesignSize();
    c.appWidth = design.x;
    c.appHeight = design.y;
    c.scaleWidth = ZoElementConfig::ReadDecimal(style.width);
    c.scaleHeight = ZoElementConfig::ReadDecimal(style.height);
    // ReadDecimal gives 0 for a blank text, which would make the component fully transparent, so a
    // blank alpha keeps the default of 1. An unreadable alpha still becomes 0.
    if (!IsBlank(style.alpha)) c.alpha = ZoElementConfig::ReadDecimal(style.alpha);
    if (!IsBlank(style.angle)) c.angle = ZoElementConfig::ReadDecimal(style.angle);
    c.visible = ZoElementConfig::ReadBool(style.visible, true);
    c.paramsConfig = record.paramsObj;
    c.t = record.t;

    Component definition;
    if (!IsBlank(record.from)) definition = App::GetComponent(*record.from);
    if (IsBlank(definition.id) && !IsBlank(record.component.id)) definition = record.component;
    if (!IsBlank(definition.id)) {
        c.editorWidth = static_cast<float>(definition.meta.editorConfig.width);
        c.editorHeight = static_cast<float>(definition.meta.editorConfig.height);
        // A part the definition leaves unset keeps its empty default.
        if (definition.props) c.propsConfig = definition.props;
        if (definition.elements) c.elements = definition.elements;
        if (definition.data.jobs) c.jobs = definition.data.jobs;
    }
    return c;
}

}  // namespace Render
