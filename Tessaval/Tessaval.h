#pragma once
// The spreadsheet-formula evaluator: parses formula text into an expression tree, folds
// constant parts and evaluates the tree with the invariant culture.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Engine/Core/Json.h"
#include "Tessaval/CaseInsensitive.h"
#include "Tessaval/Expression.h"
#include "Tessaval/ExpressionCache.h"
#include "Tessaval/FunctionDefinition.h"
#include "Tessaval/TessavalError.h"
#include "Tessaval/Token.h"
#include "Tessaval/Value.h"
#include "Tessaval/VariableExpression.h"

namespace Tessaval {

using FunctionTable = std::unordered_map<std::string, FunctionDefinition, CaseInsensitive, CaseInsensitive>;

class Tessaval {
public:
    // Registers the Logical, MathTrig, Text and Statistical functions.
    Tessaval();
    virtual ~Tessaval() = default;
    Tessaval(const Tessaval&) = delete;
    Tessaval& operator=(const Tessaval&) = delete;

    // Parses a formula; one leading "=" is skipped. Throws TessavalError.
    std::shared_ptr<Expression> Parse(std::string_view expression);
    // Parses (or takes the cached tree) and evaluates.
    Value Evaluate(std::string_view expression);

    // A name already in the table (ignoring case) is an error. parmMax -1: no limit.
    void RegisterFunction(const std::string& functionName, int parmMin, int parmMax, TessavalFunction fn,
                          bool isVolatile = false);
    void RegisterFunction(const std::string& functionName, int parmCount, TessavalFunction fn,
                          bool isVolatile = false);

    FunctionTable& Functions() { return _fnTbl; }
    VariableTable& Variables() { return *_vars; }

    virtual std::shared_ptr<const Engine::Json> DataContext() const { return _dataContext; }
    virtual void SetDataContext(std::shared_ptr<const Engine::Json> context) { _dataContext = std::move(context); }

    bool CacheExpressions() const { return _cache != nullptr; }
    void SetCacheExpressions(bool on);
    bool OptimizeExpressions() const { return _optimize; }
    void SetOptimizeExpressions(bool on) { _optimize = on; }
    const std::string& IdentifierChars() const { return _idChars; }
    void SetIdentifierChars(std::string chars) { _idChars = std::move(chars); }

protected:
    // An object named by an identifier that is neither a function nor a variable.
    virtual std::optional<Value> GetExternalObject(const std::string& identifier);

private:
    ExpressionPtr ParseTree(std::string_view expression, bool& isVolatile);
    void GetToken();
    void ReadNumber();
    bool IsIdChar(char c, bool first) const;

    ExpressionPtr ParseCompare();
    ExpressionPtr ParseAddSub();
    ExpressionPtr ParseMulDiv();
    ExpressionPtr ParsePower();
    ExpressionPtr ParseUnary();
    ExpressionPtr ParseAtom();
    ExpressionPtr ParseIdentifier();
    ExpressionList ParseParameters();
    ExpressionPtr Fold(ExpressionPtr e);

    std::string_view _expr;
    std::size_t _len = 0;
    std::size_t _ptr = 0;
    std::string _idChars;
    Token _token;
    FunctionTable _fnTbl;
    std::shared_ptr<VariableTable> _vars = std::make_shared<VariableTable>();
    std::shared_ptr<const Engine::Json> _dataContext;
    bool _optimize = true;
    std::unique_ptr<ExpressionCache> _cache;
    bool _volatile = false;  // the tree being parsed calls a volatile function
    int _nesting = 0;        // ParseCompare calls on the stack
    static constexpr char _decimal = '.';
    static constexpr char _listSep = ',';
    static constexpr char _percent = '%';
};

}  // namespace Tessaval
