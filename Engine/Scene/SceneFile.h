#pragma once
// Scene files: {"objects": [OBJECT, ...]} where OBJECT is
//   {"name": "Canvas", "active": true,
//    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
//             "sizeDelta": [0, 0], "localPosition": [0, 0, 0], "localRotation": 0, "localScale": [1, 1, 1]},
//    "components": [{"type": "Canvas", "enabled": true, ...fields}], "children": [OBJECT, ...]}
// Every member is optional. Component fields go to the reader registered for the type.
#include <memory>
#include <string>

#include "Engine/Core/Json.h"

namespace Engine {

class Object;
class Scene;

class SceneFile {
public:
    // A held (not loaded) scene from a file's text; null with an error line when the text is unusable.
    // Unknown component types and unreadable fields are logged and left out; the rest loads.
    static std::shared_ptr<Scene> Parse(const std::string& sceneName, const std::string& text);
    // A detached object tree (a template) from one OBJECT.
    static std::shared_ptr<Object> ParseObject(const Json& object, const std::string& source);
};

}  // namespace Engine
