#pragma once
// A comparison or an arithmetic operator between two operands.
#include "Tessaval/Expression.h"
#include "Tessaval/Token.h"

namespace Tessaval {

class BinaryExpression : public Expression {
public:
    BinaryExpression(TKID op, ExpressionPtr lft, ExpressionPtr rgt)
        : _op(op), _lft(std::move(lft)), _rgt(std::move(rgt)) {}
    Value Evaluate() const override;
    bool CanFold() const override { return _lft->IsLiteral() && _rgt->IsLiteral(); }

private:
    TKID _op;
    ExpressionPtr _lft;
    ExpressionPtr _rgt;
};

}  // namespace Tessaval
