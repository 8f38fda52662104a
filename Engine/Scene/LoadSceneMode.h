#pragma once

namespace Engine {

// Single: the loaded scene replaces every loaded scene. Additive: it joins them.
enum class LoadSceneMode { Single, Additive };

}  // namespace Engine
