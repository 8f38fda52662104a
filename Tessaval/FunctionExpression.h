#pragma once
// A call of a function of the function table.
#include "Tessaval/FunctionDefinition.h"

namespace Tessaval {

class FunctionExpression : public Expression {
public:
    FunctionExpression(FunctionDefinition fn, ExpressionList parms) : _fn(std::move(fn)), _parms(std::move(parms)) {}
    Value Evaluate() const override { return _fn.Function(_parms); }
    bool CanFold() const override;

private:
    FunctionDefinition _fn;
    ExpressionList _parms;
};

}  // namespace Tessaval
