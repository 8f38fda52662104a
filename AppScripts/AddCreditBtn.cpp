#include "AppScripts/AddCreditBtn.h"

#include <fmt/format.h>

#include <cmath>

#include "Engine/Scene/CloneMap.h"

namespace AppScripts {

std::string AddCreditBtn::FormatAmount(double value) {
    // Half away from zero, as the custom number format rounds.
    const double cents = std::round(std::fabs(value) * 100.0);
    std::string text = fmt::format("{:.2f}", cents / 100.0);
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    return (value < 0 && cents != 0 ? "-" : "") + text;
}

void AddCreditBtn::ApplyData(float credit, const std::string& currencySymbol, float price) {
    CreditAmount = credit;
    CurrencySymbol = currencySymbol;
    Price = price;
    if (Text_CreditAmount) Text_CreditAmount->text = FormatAmount(CreditAmount);
    if (Text_CurrencySymbol) Text_CurrencySymbol->text = CurrencySymbol;
    if (Text_Price) Text_Price->text = FormatAmount(Price);
}

void AddCreditBtn::SetActive(bool value) {
    if (ActiveFrame && ActiveFrame->GetObject()) ActiveFrame->GetObject()->SetActive(value);
}

void AddCreditBtn::RemapReferences(const Engine::CloneMap& map) {
    Text_CreditAmount = map.Remap(Text_CreditAmount.Get());
    Text_CurrencySymbol = map.Remap(Text_CurrencySymbol.Get());
    Text_Price = map.Remap(Text_Price.Get());
    Btn = map.Remap(Btn.Get());
    ActiveFrame = map.Remap(ActiveFrame.Get());
}

}  // namespace AppScripts
