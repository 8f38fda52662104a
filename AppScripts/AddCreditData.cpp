#include "AppScripts/AddCreditData.h"

namespace AppScripts {

namespace {

using Engine::Json;

std::string Text(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

long long Integer(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return 0;
    if (it->is_number_integer()) return it->get<long long>();
    if (it->is_number_float()) return static_cast<long long>(it->get<double>());
    return 0;
}

bool Flag(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

AddCreditOptionData AddCreditOptionData::FromJson(const Json& j) {
    AddCreditOptionData d;
    if (!j.is_object()) return d;
    d._cid = Text(j, "_cid");
    d.memo = Text(j, "memo");
    d.name = Text(j, "name");
    d.cover = Text(j, "cover");
    d.amount = Integer(j, "amount");
    d.enable = Flag(j, "enable");
    return d;
}

void PaymentProviderMethod::Init() {
    support_currencies.clear();
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = support_currency.find(',', from);
        support_currencies.push_back(support_currency.substr(from, comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
}

void PaymentProvider::Init() {
    for (auto& m : payment_provider_method) m.Init();
}

PaymentProvider PaymentProvider::FromJson(const Json& j) {
    PaymentProvider p;
    if (!j.is_object()) return p;
    p.id = Integer(j, "id");
    p.provider_key = Text(j, "provider_key");
    p.name = Text(j, "name");
    auto methods = j.find("payment_provider_method");
    if (methods != j.end() && methods->is_array())
        for (const auto& m : *methods) {
            if (!m.is_object()) continue;
            p.payment_provider_method.push_back({Text(m, "method"), Text(m, "support_currency"), {}});
        }
    return p;
}

}  // namespace AppScripts
