#pragma once
// One payment button (a provider's method in one currency), copied from the scene's template by the
// top-up screen. Its click starts a payment for the selected plan in its currency, which is read
// back from Text_CurrencySymbol.
#include <string>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"

namespace AppScripts {

struct PaymentProvider;

class PaymentMethodBtn : public Engine::ComponentOf<PaymentMethodBtn> {
public:
    Engine::Ref<Engine::UI::Image> Img;
    Engine::Ref<Engine::UI::Label> Text_PaymentName;
    Engine::Ref<Engine::UI::Label> Text_CurrencySymbol;
    Engine::Ref<Engine::UI::Button> Btn;
    // Not set.
    const PaymentProvider* paymentProvider = nullptr;
    std::string provider_key;
    long long provider_id = 0;
    std::string method;

    void Start() override;
    void SelectPaymentMethod();
    void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace AppScripts
