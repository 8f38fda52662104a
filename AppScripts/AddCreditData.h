#pragma once
// The records of the top-up offer, read from the platform's replies: a recharge plan and a payment
// provider with its methods. Missing or mistyped members read as empty or zero.
#include <string>
#include <vector>

#include "Engine/Core/Json.h"

namespace AppScripts {

struct AddCreditOptionData {
    std::string _cid;
    std::string memo;
    std::string name;
    std::string cover;
    long long amount = 0;
    bool enable = false;

    static AddCreditOptionData FromJson(const Engine::Json& j);
};

struct PaymentProviderMethod {
    std::string method;
    // Currency codes separated by ",".
    std::string support_currency;
    std::vector<std::string> support_currencies;

    // support_currencies = support_currency split at every "," (empty pieces kept).
    void Init();
};

struct PaymentProvider {
    long long id = 0;
    std::string provider_key;
    std::string name;
    std::vector<PaymentProviderMethod> payment_provider_method;

    void Init();
    static PaymentProvider FromJson(const Engine::Json& j);
};

}  // namespace AppScripts
