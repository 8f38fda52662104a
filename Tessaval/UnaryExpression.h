/*
 * Pairs a sign operator with the operand it owns; it can be folded only when that operand is
 * itself a literal, as in -5.
 */
#pragma once
// "+" or "-" before an operand.
#include "Tessaval/Expression.h"
#include "Tessaval/Token.h"

namespace Tessaval {

class UnaryExpression : public Expression {
public:
    UnaryExpression(TKID op, ExpressionPtr expr) : _op(op), _expr(std::move(expr)) {}
    Value Evaluate() const override;
    bool CanFold() const override { return _expr->IsLiteral(); }

private:
    TKID _op;
    ExpressionPtr _expr;
};

}  // namespace Tessaval
