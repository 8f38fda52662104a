#pragma once
// A screenshot thumbnail of the store page: when it starts it loads its picture from the content
// network into `Img`; the first thumbnail of its container then presses its own button, so the
// page's large picture shows the first screenshot. Destroyed with the page's next game.
#include <string>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"

namespace AppScripts {

class Store_ScreenshotPreview : public Engine::ComponentOf<Store_ScreenshotPreview> {
public:
    std::string ScreenshotPath;
    Engine::Ref<Engine::UI::Image> Img;
    Engine::Ref<Engine::UI::Button> Btn;

    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace AppScripts
