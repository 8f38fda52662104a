#pragma once
// The live object tree as JSON (format: DUMP.md beside this file).
#include <optional>
#include <string>

#include "Engine/Core/Json.h"
#include "Engine/Core/Vector.h"

namespace Engine {
class Object;
}

namespace Engine::UI {

class TreeDump {
public:
    static Json Build();
    static Json DumpObject(Object& object);
    // Written atomically; false (with an error line) on failure.
    static bool WriteFile(const std::string& file);
    // The centre (screen pixels, top-left origin) of the first object of that name that is active in
    // the hierarchy and lies on a canvas.
    static std::optional<Vector2> FindTarget(const std::string& name);
};

}  // namespace Engine::UI
