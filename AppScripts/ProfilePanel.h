#pragma once
// The profile screen. The sign-in fills its uuid, balance, nickname and avatar address.
#include <string>

#include "AppScripts/Panel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Label.h"

namespace AppScripts {

class ProfilePanel : public Engine::ComponentOf<ProfilePanel, Panel> {
public:
    Engine::Ref<Engine::UI::Image> Profile_AvatarImg;
    Engine::Ref<Engine::UI::Label> Text_UUID;
    Engine::Ref<Engine::UI::InputField> Input_Nickname;
    Engine::Ref<Engine::UI::Label> Text_Wallet;
    std::string ProfileAvatarUrl;
};

}  // namespace AppScripts
