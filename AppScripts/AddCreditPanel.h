#pragma once
// The credit top-up screen. After each load of the server configuration the sign-in screen has it
// load its offer: the recharge plans and the payment providers.
#include "AppScripts/Panel.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Task.h"

namespace AppScripts {

class AddCreditPanel : public Engine::ComponentOf<AddCreditPanel, Panel> {
public:
    // The plans of "[0].value.plans" and the providers of the last load.
    Engine::Json plans = Engine::Json::array();
    Engine::Json providers = Engine::Json::array();

    Engine::Task<void> GetAddCreditOptions();
};

}  // namespace AppScripts
