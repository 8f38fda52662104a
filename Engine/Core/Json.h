#pragma once
// The JSON value tree used everywhere: member order kept, integers and floats kept apart.
#include <nlohmann/json.hpp>

namespace Engine {
using Json = nlohmann::ordered_json;
}  // namespace Engine
