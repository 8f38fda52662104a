#include "AppScripts/PaymentMethodBtn.h"

#include "AppScripts/AddCreditPanel.h"
#include "AppScripts/PanelManager.h"
#include "Engine/Core/Console.h"
#include "Engine/Scene/CloneMap.h"

namespace AppScripts {

void PaymentMethodBtn::Start() {
    if (!Btn) return;
    Engine::Ref<PaymentMethodBtn> self(this);
    Btn->onClick.AddListener([self] {
        if (self) self->SelectPaymentMethod();
    });
}

void PaymentMethodBtn::SelectPaymentMethod() {
    Engine::Console::Log("Start preRechargeAccount");
    PanelManager* manager = PanelManager::Singleton();
    if (manager && manager->AddCreditPanel) manager->AddCreditPanel->SelectPaymentMethod(this);
}

void PaymentMethodBtn::RemapReferences(const Engine::CloneMap& map) {
    Img = map.Remap(Img.Get());
    Text_PaymentName = map.Remap(Text_PaymentName.Get());
    Text_CurrencySymbol = map.Remap(Text_CurrencySymbol.Get());
    Btn = map.Remap(Btn.Get());
}

}  // namespace AppScripts
