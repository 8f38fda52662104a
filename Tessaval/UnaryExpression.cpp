/*
 * Reads the operand as a number; SUB negates it, and another operator returns it as it is.
 */
#include "Tessaval/UnaryExpression.h"

namespace Tessaval {

Value UnaryExpression::Evaluate() const {
    double v = _expr->EvaluateNumber();
    return _op == TKID::SUB ? -v : v;
}

}  // namespace Tessaval
