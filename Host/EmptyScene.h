#pragma once
// A tiny host component that frees assets no longer referenced, every 3 s of scene time.
#include "Engine/Scene/Component.h"

namespace Render {

class EmptyScene : public Engine::ComponentOf<EmptyScene> {
public:
    static constexpr float kInterval = 3.0f;
    float deltaTime = 0;  // time since the last release

    void Update() override;
};

}  // namespace Render
