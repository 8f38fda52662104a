#pragma once
// Makes one view object: a new engine object (named after the kind when no name is given) with the
// component, prepared and hidden.
#include <string>

#include "Engine/Scene/Object.h"

namespace Render {

template <class T>
struct ViewObjectFactory {
    static T* Create(const std::string& name) {
        Engine::Object* object = Engine::Object::Create(name.empty() ? std::string(T::kClassName) : name);
        T* view = object->AddComponent<T>();
        view->Prepare();
        view->SetVisible(false);
        return view;
    }
};

}  // namespace Render
