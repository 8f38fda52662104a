#include "AppScripts/AddCreditData.h"

#include "AppScripts/RecordFields.h"

namespace AppScripts {

namespace {

using Engine::Json;

using RecordFields::Flag;
using RecordFields::Text;

using RecordFields::Number;

}  // namespace

AddCreditOptionData AddCreditOptionData::FromJson(const Json& j) {
    AddCreditOptionData d;
    if (!j.is_object()) return d;
    d._cid = Text(j, "_cid");
    d.memo = Text(j, "memo");
    d.name = Text(j, "name");
    d.cover = Text(j, "cover");
    d.amount = Number(j, "amount");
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
    p.id = Number(j, "id");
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
