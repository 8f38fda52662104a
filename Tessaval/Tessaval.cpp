/*
 * Turns formula text into an expression tree by recursive descent and evaluates it. GetToken keeps
 * one token of lookahead in _token; ParseCompare, ParseAddSub, ParseMulDiv, ParsePower, ParseUnary
 * and ParseAtom each handle one level of precedence, from loosest to tightest. Each starts with
 * _token on the first token of its part and leaves it on the first token after that part. Fold
 * shrinks constant parts while the tree grows. The parse state lives in members, so one object can
 * run only one parse at a time.
 */
#include "Tessaval/Tessaval.h"

#include "Tessaval/BinaryExpression.h"
#include "Tessaval/BindingExpression.h"
#include "Tessaval/FunctionExpression.h"
#include "Tessaval/Limits.h"
#include "Tessaval/Logical.h"
#include "Tessaval/MathTrig.h"
#include "Tessaval/NumberParser.h"
#include "Tessaval/Statistical.h"
#include "Tessaval/Text.h"
#include "Tessaval/UnaryExpression.h"
#include "Tessaval/XObjectExpression.h"

namespace Tessaval {
namespace {

// Plain ASCII ranges, independent of the locale; bytes of other characters are neither digits nor
// letters.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Being noreturn lets a function with a result end in Fail without a return statement.
[[noreturn]] void Fail(const char* message) { throw TessavalError(message); }

}  // namespace

Tessaval::Tessaval() : _cache(std::make_unique<ExpressionCache>()) {
    Logical::Register(*this);
    MathTrig::Register(*this);
    Text::Register(*this);
    Statistical::Register(*this);
}

// Switching on installs an empty cache even if one was there, so it also serves to drop the cached
// trees.
void Tessaval::SetCacheExpressions(bool on) {
    if (on) _cache = std::make_unique<ExpressionCache>();
    else _cache.reset();
}

// By default no external objects exist. An override is asked during parsing, after the function
// and variable tables have been tried.
std::optional<Value> Tessaval::GetExternalObject(const std::string&) { return std::nullopt; }

void Tessaval::RegisterFunction(const std::string& functionName, int parmMin, int parmMax, TessavalFunction fn,
                                bool isVolatile) {
    // Tested first because emplace would quietly keep the old entry and drop the new one.
    if (_fnTbl.count(functionName) != 0) throw TessavalError("Function " + functionName + " is already defined.");
    _fnTbl.emplace(functionName, FunctionDefinition{parmMin, parmMax, std::move(fn), isVolatile});
}

void Tessaval::RegisterFunction(const std::string& functionName, int parmCount, TessavalFunction fn,
                                bool isVolatile) {
    RegisterFunction(functionName, parmCount, parmCount, std::move(fn), isVolatile);
}

std::shared_ptr<Expression> Tessaval::Parse(std::string_view expression) {
    bool isVolatile = false;
    // The volatile flag matters only for caching, and Parse does not cache.
    return std::shared_ptr<Expression>(ParseTree(expression, isVolatile));
}

Value Tessaval::Evaluate(std::string_view expression) {
    if (!_cache) return Parse(expression)->Evaluate();
    if (auto tree = _cache->Find(expression)) return tree->Evaluate();
    bool isVolatile = false;
    std::shared_ptr<const Expression> tree(ParseTree(expression, isVolatile));
    // The tree is stored before it is evaluated, so a formula that parses but fails in evaluation
    // need not be parsed again. A parse error throws earlier and stores nothing.
    if (!isVolatile) _cache->Add(std::string(expression), tree);
    return tree->Evaluate();
}

ExpressionPtr Tessaval::ParseTree(std::string_view expression, bool& isVolatile) {
    if (!expression.empty() && expression[0] == '=') expression.remove_prefix(1);
    // Only a view of the caller's text, which must therefore stay alive until the parse ends.
    _expr = expression;
    _len = expression.size();
    _ptr = 0;
    _volatile = false;
    _nesting = 0;
    // Loads the first token, which the parse methods expect to find in place.
    GetToken();
    ExpressionPtr e = ParseCompare();
    // Anything left over is an error: in "1 2" the tree is complete after 1, but the token is 2
    // instead of END.
    if (_token.ID != TKID::END) Fail("Syntax error.");
    isVolatile = _volatile;
    return e;
}

// A digit may follow but not begin a name, unless _idChars lists it. The test goes byte by byte,
// so a multi-byte character in _idChars admits each of its bytes.
bool Tessaval::IsIdChar(char c, bool first) const {
    if (IsLetter(c) || c == '_') return true;
    if (!first && IsDigit(c)) return true;
    return _idChars.find(c) != std::string::npos;
}

// Blanks and control characters are skipped. The cast to unsigned keeps bytes above 127 from
// comparing as negative, and thus as blanks, where char is signed.
void Tessaval::GetToken() {
    while (_ptr < _len && static_cast<unsigned char>(_expr[_ptr]) <= ' ') ++_ptr;
    _token.value = Value();
    if (_ptr >= _len) {
        // END has the type GROUP, so no operator loop goes on, and ParseAtom reports "Expression
        // expected." for a text such as "1+".
        _token.ID = TKID::END;
        _token.Type = TKTYPE::GROUP;
        return;
    }
    const char c = _expr[_ptr];
    // A point followed by a digit begins a number, as in ".5"; any other point becomes a PERIOD
    // token.
    const bool decimalDigit = c == _decimal && _ptr + 1 < _len && IsDigit(_expr[_ptr + 1]);
    if (!IsLetter(c) && !IsDigit(c) && !decimalDigit) {
        if (c == _listSep) {
            _token.ID = TKID::COMMA;
            _token.Type = TKTYPE::GROUP;
            ++_ptr;
            return;
        }
        // Zero at the end of the text matches no second operator character, so a final ">" is read
        // as GT.
        const char next = _ptr + 1 < _len ? _expr[_ptr + 1] : '\0';
        TKID id;
        TKTYPE type;
        int width = 1;
        switch (c) {
            case '+': id = TKID::ADD; type = TKTYPE::ADDSUB; break;
            case '-': id = TKID::SUB; type = TKTYPE::ADDSUB; break;
            case '(': id = TKID::OPEN; type = TKTYPE::GROUP; break;
            case ')': id = TKID::CLOSE; type = TKTYPE::GROUP; break;
            case '*': id = TKID::MUL; type = TKTYPE::MULDIV; break;
            case '.': id = TKID::PERIOD; type = TKTYPE::GROUP; break;
            case '/': id = TKID::DIV; type = TKTYPE::MULDIV; break;
            case '\\': id = TKID::DIVINT; type = TKTYPE::MULDIV; break;
            case '=': id = TKID::EQ; type = TKTYPE::COMPARE; break;
            case '^': id = TKID::POWER; type = TKTYPE::POWER; break;
            case '>':
                type = TKTYPE::COMPARE;
                if (next == '=') { id = TKID::GE; width = 2; }
                else id = TKID::GT;
                break;
            case '<':
                type = TKTYPE::COMPARE;
                if (next == '>') { id = TKID::NE; width = 2; }
                else if (next == '=') { id = TKID::LE; width = 2; }
                else id = TKID::LT;
                break;
            // Width 0 means no operator: id and type stay unset and are not read, and the
            // character is tried below as a quote, a date or a name.
            default: width = 0; break;
        }
        if (width > 0) {
            _token.ID = id;
            _token.Type = type;
            _ptr += static_cast<std::size_t>(width);
            return;
        }
    }
    if (IsDigit(c) || decimalDigit) {
        ReadNumber();
        return;
    }
    if (c == '"') {
        std::string text;
        std::size_t i = _ptr + 1;
        while (true) {
            std::size_t q = _expr.find('"', i);
            if (q == std::string_view::npos) Fail("Can't find final quote.");
            text.append(_expr.substr(i, q - i));
            // A doubled quote stands for one quote inside the text: "a""b" adds a, then a quote,
            // then b, and ends at the last quote.
            if (q + 1 < _len && _expr[q + 1] == '"') {
                text.push_back('"');
                i = q + 2;
                continue;
            }
            _ptr = q + 1;
            break;
        }
        _token.ID = TKID::ATOM;
        _token.Type = TKTYPE::LITERAL;
        _token.value = std::move(text);
        return;
    }
    if (c == '#') {
        std::size_t end = _expr.find('#', _ptr + 1);
        if (end == std::string_view::npos) Fail("Can't find final date delimiter ('#').");
        std::string_view body = _expr.substr(_ptr + 1, end - _ptr - 1);
        // The date is converted while the token is read, so a bad one fails the parse, not the
        // evaluation.
        auto date = Date::Parse(body);
        if (!date) throw TessavalError("\"" + std::string(body) + "\" is not a date.");
        _ptr = end + 1;
        _token.ID = TKID::ATOM;
        _token.Type = TKTYPE::LITERAL;
        _token.value = *date;
        return;
    }
    if (!IsIdChar(c, true)) Fail("Identifier expected.");
    std::size_t start = _ptr;
    ++_ptr;
    while (_ptr < _len && IsIdChar(_expr[_ptr], false)) ++_ptr;
    _token.ID = TKID::ATOM;
    _token.Type = TKTYPE::IDENTIFIER;
    _token.value = std::string(_expr.substr(start, _ptr - start));
}

// GetToken calls this only on a digit or on a point with a digit after it. The loop finds where
// the number ends; NumberParser then judges and converts it.
void Tessaval::ReadNumber() {
    const std::size_t start = _ptr;
    bool fraction = false;
    bool scientific = false;
    bool percent = false;
    while (_ptr < _len) {
        const char c = _expr[_ptr];
        if (IsDigit(c)) {
            ++_ptr;
        } else if (c == _decimal && !fraction && !scientific) {
            // A second point ends the number: "1.2.3" gives 1.2 and then .3, which ParseTree
            // rejects as left over.
            fraction = true;
            ++_ptr;
        } else if ((c == 'e' || c == 'E') && !scientific) {
            scientific = true;
            ++_ptr;
            // A sign belongs to the number only directly after the exponent letter, so "2e+3" is
            // one number while "2+3" is a sum.
            if (_ptr < _len && (_expr[_ptr] == '+' || _expr[_ptr] == '-')) ++_ptr;
        } else if (c == _percent) {
            percent = true;
            ++_ptr;
            break;
        } else {
            break;
        }
    }
    // The percent sign is cut off before conversion: "50%" is parsed as 50 and stored as 50 / 100
    // = 0.5.
    std::string_view literal = _expr.substr(start, _ptr - start - (percent ? 1 : 0));
    auto v = NumberParser::Parse(literal);
    if (!v) {
        throw TessavalError("\"" + std::string(_expr.substr(start, _ptr - start)) + "\" is not a number.");
    }
    _token.ID = TKID::ATOM;
    _token.Type = TKTYPE::LITERAL;
    _token.value = percent ? *v / 100 : *v;
}

// Replaces a foldable node by its value. Since operands are folded before the node above them,
// 2*3+x with a variable x becomes 6+x.
ExpressionPtr Tessaval::Fold(ExpressionPtr e) {
    if (!_optimize || !e->CanFold()) return e;
    // A part that fails is left to fail when (and only if) it is evaluated.
    try {
        return std::make_unique<Expression>(e->Evaluate());
    } catch (const std::exception&) {
        return e;
    }
}

// Parentheses and parameters both come back through here, so counting these calls limits the
// recursion of the whole parser. The Nest destructor lowers the count on a normal return and on a
// throw alike, so parts side by side do not add up.
ExpressionPtr Tessaval::ParseCompare() {
    struct Nest {
        int& depth;
        ~Nest() { --depth; }
    } nest{++_nesting};
    if (_nesting > MaxNesting) Fail(NestingTooDeepMessage);
    ExpressionPtr x = ParseAddSub();
    // Operators of one level group from the left: 1<2<3 compares the result of 1<2 with 3.
    while (_token.Type == TKTYPE::COMPARE) {
        TKID op = _token.ID;
        GetToken();
        ExpressionPtr r = ParseAddSub();
        x = Fold(std::make_unique<BinaryExpression>(op, std::move(x), std::move(r)));
    }
    return x;
}

ExpressionPtr Tessaval::ParseAddSub() {
    ExpressionPtr x = ParseMulDiv();
    // The loop makes 10-4-3 into (10-4)-3 = 3; recursing on the right side would give 10-(4-3) =
    // 9.
    while (_token.Type == TKTYPE::ADDSUB) {
        TKID op = _token.ID;
        GetToken();
        ExpressionPtr r = ParseMulDiv();
        x = Fold(std::make_unique<BinaryExpression>(op, std::move(x), std::move(r)));
    }
    return x;
}

ExpressionPtr Tessaval::ParseMulDiv() {
    ExpressionPtr x = ParsePower();
    while (_token.Type == TKTYPE::MULDIV) {
        TKID op = _token.ID;
        GetToken();
        ExpressionPtr r = ParsePower();
        x = Fold(std::make_unique<BinaryExpression>(op, std::move(x), std::move(r)));
    }
    return x;
}

ExpressionPtr Tessaval::ParsePower() {
    ExpressionPtr x = ParseUnary();
    // Powers group from the left too, so 2^3^2 is 8^2 = 64. A sign binds tighter than the power:
    // -2^2 is (-2)^2 = 4, and 2^-1 is allowed.
    while (_token.Type == TKTYPE::POWER) {
        GetToken();
        ExpressionPtr r = ParseUnary();
        x = Fold(std::make_unique<BinaryExpression>(TKID::POWER, std::move(x), std::move(r)));
    }
    return x;
}

ExpressionPtr Tessaval::ParseUnary() {
    if (_token.Type == TKTYPE::ADDSUB) {
        TKID op = _token.ID;
        GetToken();
        ExpressionPtr a = ParseAtom();
        return Fold(std::make_unique<UnaryExpression>(op, std::move(a)));
    }
    return ParseAtom();
}

ExpressionPtr Tessaval::ParseAtom() {
    switch (_token.Type) {
        case TKTYPE::LITERAL: {
            // The value must be moved out before GetToken, which clears it.
            auto x = std::make_unique<Expression>(std::move(_token.value));
            GetToken();
            return x;
        }
        case TKTYPE::IDENTIFIER: return ParseIdentifier();
        case TKTYPE::GROUP: {
            // A comma, a closing parenthesis, a point or the end of the text cannot start an
            // operand, so a parameter list ending in "1,)" fails here.
            if (_token.ID != TKID::OPEN) Fail("Expression expected.");
            GetToken();
            ExpressionPtr x = ParseCompare();
            if (_token.ID != TKID::CLOSE) Fail("Unbalanced parenthesis.");
            GetToken();
            return x;
        }
        default: break;
    }
    Fail("Syntax error.");
}

// Without an opening parenthesis the list is empty and no token is consumed, so a name alone and a
// name followed by "()" give the same result.
ExpressionList Tessaval::ParseParameters() {
    ExpressionList parms;
    if (_token.ID != TKID::OPEN) return parms;
    GetToken();
    if (_token.ID == TKID::CLOSE) {
        GetToken();
        return parms;
    }
    while (true) {
        parms.push_back(ParseCompare());
        if (_token.ID == TKID::CLOSE) {
            GetToken();
            return parms;
        }
        if (_token.ID != TKID::COMMA) Fail("Syntax error.");
        GetToken();
    }
}

ExpressionPtr Tessaval::ParseIdentifier() {
    // Names are resolved in a fixed order: function, variable, external object, data context. A
    // variable with the name of a function is therefore not reached. The name is copied because
    // GetToken overwrites the token.
    std::string id = _token.value.Text();
    auto fn = _fnTbl.find(id);
    if (fn != _fnTbl.end()) {
        // The node gets a copy of the definition, so changing the table later does not alter trees
        // already parsed.
        FunctionDefinition def = fn->second;
        GetToken();
        ExpressionList parms = ParseParameters();
        const int count = static_cast<int>(parms.size());
        // Counts are checked once, at parse time; the registered functions rely on this when they
        // index their parameters. A limit of -1 switches that side off.
        if (def.ParmMin != -1 && count < def.ParmMin) Fail("Too few parameters.");
        if (def.ParmMax != -1 && count > def.ParmMax) Fail("Too many parameters.");
        // Set but not cleared during a parse, so one volatile call at any depth keeps the whole
        // tree out of the cache.
        if (def.Volatile) _volatile = true;
        return Fold(std::make_unique<FunctionExpression>(std::move(def), std::move(parms)));
    }
    if (_vars->count(id) != 0) {
        GetToken();
        // The node takes the shared table and the name, not a value, and is not folded.
        return std::make_unique<VariableExpression>(_vars, id);
    }
    if (auto x = GetExternalObject(id)) {
        GetToken();
        return std::make_unique<XObjectExpression>(std::move(*x));
    }
    if (auto context = DataContext()) {
        std::vector<BindingInfo> path;
        while (true) {
            BindingInfo info;
            // In the first round the token is still the name looked up above; later rounds use the
            // name after the period. So a.b(1).c gives three steps, the second with one parameter.
            info.Name = _token.value.Text();
            GetToken();
            info.Parms = ParseParameters();
            path.push_back(std::move(info));
            if (_token.ID != TKID::PERIOD) break;
            GetToken();
            if (_token.Type != TKTYPE::IDENTIFIER) Fail("Identifier expected");
        }
        return std::make_unique<BindingExpression>(std::move(context), std::move(path));
    }
    Fail("Unexpected identifier");
}

}  // namespace Tessaval
