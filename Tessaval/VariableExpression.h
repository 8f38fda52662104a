/*
 * Keeps a name and a shared pointer to the variable table, and does the lookup only in Evaluate. A
 * change made to the table elsewhere therefore shows at the next evaluation.
 */
#pragma once
// A variable of the evaluator, read at each evaluation.
#include <memory>
#include <string>
#include <unordered_map>

#include "Tessaval/CaseInsensitive.h"
#include "Tessaval/Expression.h"

namespace Tessaval {

using VariableTable = std::unordered_map<std::string, Value, CaseInsensitive, CaseInsensitive>;

class VariableExpression : public Expression {
public:
    VariableExpression(std::shared_ptr<const VariableTable> dct, std::string name)
        : _dct(std::move(dct)), _name(std::move(name)) {}
    Value Evaluate() const override;

private:
    // Shared ownership keeps the table alive as long as the expression; through this pointer it
    // can only be read.
    std::shared_ptr<const VariableTable> _dct;
    std::string _name;
};

}  // namespace Tessaval
