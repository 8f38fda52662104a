#pragma once
// A member path over the evaluator's data context: name[(parms)].name[(parms)]...
// Members are object keys; a parameter selects an array item by number or a key by text.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Json.h"
#include "Tessaval/Expression.h"

namespace Tessaval {

struct BindingInfo {
    std::string Name;
    ExpressionList Parms;
};

class BindingExpression : public Expression {
public:
    BindingExpression(std::shared_ptr<const Engine::Json> ce, std::vector<BindingInfo> bindingPath)
        : _ce(std::move(ce)), _bindingPath(std::move(bindingPath)) {}
    Value Evaluate() const override;

    // A JSON value as a formula value: arrays become ranges; objects have no value.
    static Value FromJson(const Engine::Json& j);

private:
    std::shared_ptr<const Engine::Json> _ce;
    std::vector<BindingInfo> _bindingPath;
};

}  // namespace Tessaval
