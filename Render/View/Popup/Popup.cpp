#include "Render/View/Popup/Popup.h"

#include "Engine/Core/Screen.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/CanvasScaler.h"

namespace Render {

void Popup::Update() {
    auto& t = Transform();
    if (!t.hasChanged) return;
    OnResize();
    t.hasChanged = false;
}

void Popup::OnResize() {
    auto* scaler = GetComponent<Engine::UI::CanvasScaler>();
    if (!scaler) return;
    const int height = Engine::Screen::Height();
    scaler->matchWidthOrHeight = height != 0 && Engine::Screen::Width() / height >= 1 ? 1.0f : 0.0f;
}

}  // namespace Render
