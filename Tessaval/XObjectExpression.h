#pragma once
// An external object given by the evaluator; a range value stands for its values.
#include "Tessaval/Expression.h"

namespace Tessaval {

class XObjectExpression : public Expression {
public:
    explicit XObjectExpression(Value value) : _value(std::move(value)) {}
    Value Evaluate() const override { return _value; }
    // The values of a range, or the one value.
    std::vector<Value> GetEnumerator() const;

private:
    Value _value;
};

}  // namespace Tessaval
