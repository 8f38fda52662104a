#pragma once
// The typed settings of a component element, rebuilt at every render.
#include "Render/Structs/Element.h"
#include "Render/Structs/Job.h"

namespace Render {

struct ZoComponentConfig {
    std::string id;
    float x = 0;
    float y = 0;
    float appWidth = 0;
    float appHeight = 0;
    float scaleWidth = 0;
    float scaleHeight = 0;
    float scaleX = 1;
    float scaleY = 1;
    float alpha = 1;
    float angle = 0;
    bool visible = true;
    float editorWidth = 0;
    float editorHeight = 0;
    Map<Prop> propsConfig;
    JsonMap paramsConfig;
    List<Element> elements;
    List<I18nConfig> t;
    List<Job> jobs;

    // The definition is App::GetComponent(from), or the record's inline component when that has
    // no id; only a definition with an id contributes props, elements, jobs and the editor size.
    static ZoComponentConfig From(const Element& record);
};

}  // namespace Render
