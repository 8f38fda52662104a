#pragma once
// A node of a parsed formula. A plain Expression is a literal: its value is its own.
#include <memory>
#include <vector>

#include "Tessaval/Value.h"

namespace Tessaval {

class Expression;
using ExpressionPtr = std::unique_ptr<Expression>;
using ExpressionList = std::vector<ExpressionPtr>;

class Expression {
public:
    explicit Expression(Value value) : _value(std::move(value)), _literal(true) {}
    virtual ~Expression() = default;
    Expression(const Expression&) = delete;
    Expression& operator=(const Expression&) = delete;

    // Evaluates both sides and orders them as Value::CompareTo does.
    virtual int CompareTo(const Expression& other) const;
    virtual Value Evaluate() const;
    // True when every operand is a literal, so the node can be replaced by its value.
    virtual bool CanFold() const { return false; }

    bool IsLiteral() const { return _literal; }

    double EvaluateNumber() const { return Evaluate().ToNumber(); }
    std::string EvaluateText() const { return Evaluate().ToText(); }
    bool EvaluateBool() const { return Evaluate().ToBool(); }
    Date EvaluateDate() const { return Evaluate().ToDate(); }

protected:
    Expression() = default;

private:
    Value _value;
    bool _literal = false;
};

}  // namespace Tessaval
