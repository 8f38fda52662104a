#pragma once
// A declared prop of a scene, component or job pack.
#include "Render/Structs/I18nConfig.h"

namespace Render {

struct Prop {
    OptStr name;
    OptStr desc;
    int sortOrder = 0;
    OptStr type;
    Engine::Json defaultValue;  // key "default"
    List<std::string> list;
    List<I18nConfig> t;

    // A copy whose default value and lists are its own.
    Prop DeepClone() const;

    static const Fields::Table<Prop>& Fields();
};

}  // namespace Render
