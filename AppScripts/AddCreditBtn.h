#pragma once
// One recharge plan button, copied from the scene's template by the top-up screen. Its parts are
// set in the scene and follow the copy.
#include <string>

#include "AppScripts/AddCreditData.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"

namespace AppScripts {

class AddCreditBtn : public Engine::ComponentOf<AddCreditBtn> {
public:
    float CreditAmount = 0;
    std::string CurrencySymbol;
    float Price = 0;
    AddCreditOptionData Data;
    Engine::Ref<Engine::UI::Label> Text_CreditAmount;
    Engine::Ref<Engine::UI::Label> Text_CurrencySymbol;
    Engine::Ref<Engine::UI::Label> Text_Price;
    Engine::Ref<Engine::UI::Button> Btn;
    // Shown on the selected plan.
    Engine::Ref<Engine::UI::Image> ActiveFrame;

    // Keeps the values and shows the amounts as "10.00" (".50" below 1).
    void ApplyData(float credit, const std::string& currencySymbol, float price);
    void SetActive(bool value);

    // Two decimals, no digit before the point below 1, no group separators.
    static std::string FormatAmount(double value);

    void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace AppScripts
