/*
 * Computes one operator over two operands: comparisons go through CompareTo on the operands,
 * arithmetic first turns both into numbers. An operator in neither switch reaches the base
 * Evaluate, which throws because this node is no literal.
 */
#include "Tessaval/BinaryExpression.h"

#include <cmath>

#include "Tessaval/Conversions.h"

namespace Tessaval {
namespace {

double Power(double a, double b) {
    // Exponent 0 gives 1 for every base, 0 included.
    if (b == 0) return 1;
    if (b == 0.5) return std::sqrt(a);
    if (b == 1) return a;
    if (b == 2) return a * a;
    if (b == 3) return a * a * a;
    if (b == 4) return a * a * a * a;
    return std::pow(a, b);
}

}  // namespace

Value BinaryExpression::Evaluate() const {
    switch (_op) {
        case TKID::GT: return _lft->CompareTo(*_rgt) > 0;
        case TKID::LT: return _lft->CompareTo(*_rgt) < 0;
        case TKID::GE: return _lft->CompareTo(*_rgt) >= 0;
        case TKID::LE: return _lft->CompareTo(*_rgt) <= 0;
        case TKID::EQ: return _lft->CompareTo(*_rgt) == 0;
        case TKID::NE: return _lft->CompareTo(*_rgt) != 0;
        default: break;
    }
    double a = _lft->EvaluateNumber();
    double b = _rgt->EvaluateNumber();
    switch (_op) {
        case TKID::ADD: return a + b;
        case TKID::SUB: return a - b;
        case TKID::MUL: return a * b;
        case TKID::DIV: return a / b;
        // -7 by 2 gives -3.5 and so -3; a zero divisor throws here, whereas DIV yields infinity or
        // NaN.
        case TKID::DIVINT: return static_cast<double>(Conversions::ToInt32(a / b));
        case TKID::POWER: return Power(a, b);
        default: break;
    }
    return Expression::Evaluate();
}

}  // namespace Tessaval
