#pragma once
// One tab of the bottom bar: the screen it shows, its caption and its two icons (OnImg only while
// selected, OffImg white while not, transparent while selected).
#include "AppScripts/Panel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"

namespace AppScripts {

class BtnAndPanel : public Engine::ComponentOf<BtnAndPanel> {
public:
    Engine::Ref<Panel> Targetpanel;
    Engine::Ref<Engine::UI::Label> Label;
    Engine::Ref<Engine::UI::Image> OnImg;
    Engine::Ref<Engine::UI::Image> OffImg;
};

}  // namespace AppScripts
