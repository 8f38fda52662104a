#include "AppScripts/AddCreditPanel.h"

#include "AppScripts/CommonUtilities.h"
#include "AppScripts/MobileRequest.h"
#include "Engine/Core/Console.h"
#include "Render/Utils/JSON.h"

namespace AppScripts {

Engine::Task<void> AddCreditPanel::GetAddCreditOptions() {
    Engine::Ref<AddCreditPanel> self(this);
    const Engine::Json classify =
        co_await MobileRequest::FindCalssify(CommonUtilities::ENV.Quillspire.classifyDomain + "/price/recharge");
    if (!self) co_return;
    const Engine::Json list = Render::JSON::JArrayGet(classify, "data.findClassify.list");
    plans = Render::JSON::JArrayGet(list, "[0].value.plans");
    const Engine::Json reply = co_await MobileRequest::FindPaymentProvider(0);
    if (!self) co_return;
    providers = Render::JSON::JArrayGet(reply, "data.findPaymentProvider.list");
    Engine::Console::Log("findPaymentProvider  " + providers.dump());
    Engine::Console::Log("findPaymentProvider  " + std::to_string(providers.size()));
}

}  // namespace AppScripts
