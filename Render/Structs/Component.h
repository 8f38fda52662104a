#pragma once
// A reusable element group, placed in scenes by elements of type "component".
#include "Render/Structs/Prop.h"

namespace Render {

struct Element;
struct Job;

struct ComponentData {
    List<Job> jobs;

    static const Fields::Table<ComponentData>& Fields();
};

// The design size of a component.
struct ComponentMetaEditorConfig {
    double width = 0;
    double height = 0;

    static const Fields::Table<ComponentMetaEditorConfig>& Fields();
};

struct ComponentMeta {
    ComponentMetaEditorConfig editorConfig;

    static const Fields::Table<ComponentMeta>& Fields();
};

struct Component {
    OptStr id;
    OptStr uuid;
    OptStr name;
    List<Element> elements;
    ComponentData data;
    Map<Prop> props;
    ComponentMeta meta;
    OptStr created_at;
    OptStr updated_at;

    static const Fields::Table<Component>& Fields();
};

}  // namespace Render
