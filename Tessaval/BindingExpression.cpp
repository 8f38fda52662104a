/*
 * Follows a member path through the JSON context by moving a pointer from node to node, then
 * converts only the node it ends on. A missing member, an unusable key or an index out of range
 * throws instead of giving an empty value.
 */
#include "Tessaval/BindingExpression.h"

#include "Tessaval/Conversions.h"
#include "Tessaval/TessavalError.h"

namespace Tessaval {

Value BindingExpression::FromJson(const Engine::Json& j) {
    if (j.is_null()) return {};
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number()) return j.get<double>();
    if (j.is_string()) return j.get<std::string>();
    if (j.is_array()) {
        auto values = std::make_shared<std::vector<Value>>();
        // Nested arrays become nested ranges, and one object among the items makes the whole
        // conversion throw.
        for (const auto& item : j) values->push_back(FromJson(item));
        return Range(std::move(values));
    }
    throw TessavalError("An object member has no value of its own.");
}

Value BindingExpression::Evaluate() const {
    const Engine::Json* cur = _ce.get();
    for (const BindingInfo& info : _bindingPath) {
        if (cur == nullptr || !cur->is_object() || !cur->contains(info.Name)) {
            throw TessavalError("Member not found: " + info.Name);
        }
        cur = &(*cur)[info.Name];
        for (const auto& parm : info.Parms) {
            Value key = parm->Evaluate();
            // Positions count from zero and lose their fraction, so 1.9 picks item 1; a text key
            // such as "1" on an array ends in the error below.
            if (cur->is_array() && !key.IsText()) {
                std::int32_t i = Conversions::ToInt32(key.ToNumber());
                if (i < 0 || static_cast<std::size_t>(i) >= cur->size()) throw TessavalError("Index out of range.");
                cur = &(*cur)[static_cast<std::size_t>(i)];
            } else if (cur->is_object() && cur->contains(key.ToText())) {
                cur = &(*cur)[key.ToText()];
            } else {
                throw TessavalError("Member not found: " + key.ToText());
            }
        }
    }
    return FromJson(*cur);
}

}  // namespace Tessaval
