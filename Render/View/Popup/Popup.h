#pragma once
// Keeps the popup canvas scaled for the screen's orientation: on a landscape (or square) screen its
// canvas scaler matches the height, on a portrait one the width. Sits beside the canvas scaler.
#include "Engine/Scene/Component.h"

namespace Render {

class Popup : public Engine::ComponentOf<Popup> {
public:
    void Update() override;
    void OnResize();
};

}  // namespace Render
