/*
 * Turns template text into final text, with the first character choosing the treatment. For "$"
 * and "=", Stringlize collects the paths in the text, looks each one up as a story variable, lays
 * what it finds over the caller's parameters in a WorkingMap and substitutes the placeholders; "="
 * then hands the result to one shared formula evaluator. For "/", FunctionTemplate splits the
 * arguments, runs each back through Stringlize as a "$" template and passes the texts to
 * TypeStringFunc. Substitution comes before parsing, so values enter a formula as source text.
 */
#include "Render/Models/TypeString.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Render/Models/Db/Db.h"
#include "Render/Models/TypeStringFunc.h"
#include "Render/Utils/JSON.h"
#include "Render/Utils/LogLog.h"
#include "Tessaval/Conversions.h"
#include "Tessaval/MathTrig.h"
#include "Tessaval/Tessaval.h"
#include "Tessaval/TextUtil.h"

namespace Render {
namespace {

using Engine::Json;

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Length of the UTF-8 character at s[i] when it may stand in a path (\w, ".", "/", "[", "]").
std::size_t PathCharLength(std::string_view s, std::size_t i) {
    // Plain char may be signed, and bytes from 0x80 up would then be negative and pass the ASCII
    // test below.
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        bool ok = IsAsciiLetter(static_cast<char>(c)) || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
                  c == '/' || c == '[' || c == ']';
        return ok ? 1 : 0;
    }
    // The lead byte gives the length: 0xE4 & 0xF0 is 0xE0, so that character takes 3 bytes. A byte
    // that fits no lead pattern is tried on its own.
    std::size_t len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    // A character cut off by the end of the text ends the path.
    if (i + len > s.size()) return 0;
    std::u32string cp = Tessaval::TextUtil::Decode(s.substr(i, len));
    return cp.size() == 1 && Tessaval::TextUtil::IsWordChar(cp[0]) ? len : 0;
}

// End of the run of path characters that starts at i.
std::size_t PathRunEnd(std::string_view s, std::size_t i) {
    while (i < s.size()) {
        std::size_t n = PathCharLength(s, i);
        if (n == 0) break;
        i += n;
    }
    return i;
}

// Every path that directly precedes a "}": a letter followed by path characters.
std::vector<std::string_view> FindPaths(std::string_view s) {
    // The views point into s, so s must outlive the result. No "${" is required here: "${a.b} c}"
    // yields both a.b and c, and the extra path costs just a lookup, because ReplacePlaceholders
    // does its own stricter matching.
    std::vector<std::string_view> paths;
    std::size_t i = 0;
    while (i < s.size()) {
        if (!IsAsciiLetter(s[i])) {
            ++i;
            continue;
        }
        std::size_t end = PathRunEnd(s, i + 1);
        if (end < s.size() && s[end] == '}') {
            paths.push_back(s.substr(i, end - i));
            i = end + 1;
        } else {
            i = end;  // every start inside this run ends at the same place
        }
    }
    return paths;
}

// The parameters with the story variables found for the template's paths laid over them.
class WorkingMap {
public:
    // The parameters are borrowed, not copied, and may be null; they must stay alive as long as
    // the map.
    WorkingMap(const Json* parameters) : parameters_(parameters) {}
    void Put(std::string name, Json value) {
        for (auto& [k, v] : overlay_) {
            if (k == name) {
                v = std::move(value);
                return;
            }
        }
        overlay_.emplace_back(std::move(name), std::move(value));
    }
    // Looks at the overlay alone, so a parameter of the same name does not stop Stringlize from
    // looking up the story variable.
    bool Has(std::string_view name) const {
        for (const auto& [k, v] : overlay_) {
            if (k == name) return true;
        }
        return false;
    }
    // The overlay is searched first, so a story variable hides a parameter of the same name. The
    // pointer leads into the overlay or the parameters; a later Put may move the overlay's entries
    // and leave it dangling.
    const Json* Find(std::string_view name) const {
        for (const auto& [k, v] : overlay_) {
            if (k == name) return &v;
        }
        if (parameters_ != nullptr && parameters_->is_object()) {
            auto it = parameters_->find(name);
            if (it != parameters_->end()) return &*it;
        }
        return nullptr;
    }

private:
    const Json* parameters_;
    std::vector<std::pair<std::string, Json>> overlay_;
};

// Raised during substitution, which runs before Stringlize's try block, so it reaches the caller
// for formulas too instead of being logged.
[[noreturn]] void NoText(std::string_view path, const char* what) {
    throw std::runtime_error("The value of ${" + std::string(path) + "} is " + what + " and has no text.");
}

// Callers branch off arrays before coming here.
std::string ScalarText(std::string_view path, const Json& v) {
    if (v.is_object()) NoText(path, "an object");
    return JSON::ToText(v);
}

// Inside an array, nested objects and arrays are written as JSON, whereas an object as the whole
// value is an error in ScalarText.
std::string ElementText(const Json& v) {
    if (v.is_object() || v.is_array()) return v.dump();
    return JSON::ToText(v);
}

// Joins the elements with commas. For the texts "a,b" and "c" the flag gives
// "isArray:a|CommaEscape|b,c", which can be split again without loss; without the flag the result
// is "a,b,c".
std::string ArrayText(const Json& array, bool arrayFlagAndEscape) {
    std::string out;
    if (arrayFlagAndEscape) out = TypeString::kArrayFlag;
    bool first = true;
    for (const Json& item : array) {
        if (!first) out.push_back(',');
        first = false;
        std::string text = ElementText(item);
        if (arrayFlagAndEscape) {
            std::size_t at = 0;
            while ((at = text.find(',', at)) != std::string::npos) {
                text.replace(at, 1, TypeString::kCommaEscape);
                at += TypeString::kCommaEscape.size();
            }
        }
        out += text;
    }
    return out;
}

// A path such as "a.b[0]" is cut at its first bracket: "a.b" is looked up as one key and "[0]" is
// resolved inside that value. Without a bracket the whole path, dots included, is a single key.
// Anything not found becomes the empty text.
std::string PlaceholderText(std::string_view path, const WorkingMap& map, bool arrayFlagAndEscape) {
    std::size_t bracket = path.find('[');
    if (bracket != std::string_view::npos && bracket > 0) {
        const Json* base = map.Find(path.substr(0, bracket));
        if (base == nullptr) return {};
        std::optional<Json> v = JSON::Get(*base, path.substr(bracket));
        if (!v) return {};
        if (v->is_array()) return ArrayText(*v, arrayFlagAndEscape);
        return ScalarText(path, *v);
    }
    const Json* v = map.Find(path);
    if (v == nullptr) return {};
    if (v->is_array()) {
        // This limit holds for paths without a bracket; an array reached through a bracket is
        // joined even when its path has dots.
        if (path.find('.') != std::string_view::npos) NoText(path, "an array");
        return ArrayText(*v, arrayFlagAndEscape);
    }
    return ScalarText(path, *v);
}

// The text with every ${path} replaced; `substituted` receives the byte ranges that came from values.
std::string ReplacePlaceholders(std::string_view s, const WorkingMap& map, bool arrayFlagAndEscape,
                                std::vector<std::pair<std::size_t, std::size_t>>* substituted) {
    std::string out;
    out.reserve(s.size() + 16);
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t at = s.find("${", i);
        if (at == std::string_view::npos) break;
        std::size_t start = at + 2;
        if (start < s.size() && IsAsciiLetter(s[start])) {
            std::size_t end = PathRunEnd(s, start + 1);
            if (end < s.size() && s[end] == '}') {
                out.append(s.substr(i, at - i));
                // Ranges are offsets in the output, not in the template, and come out in ascending
                // order without overlap, which RewriteAmpersand relies on. The inserted value is
                // not scanned again, so a "${x}" inside it stays as it is.
                std::size_t from = out.size();
                out += PlaceholderText(s.substr(start, end - start), map, arrayFlagAndEscape);
                if (substituted != nullptr) substituted->emplace_back(from, out.size());
                i = end + 1;
                continue;
            }
        }
        // Not a placeholder: just the text up to and including "$" is copied, so the search
        // resumes at "{". In "${${a}}" the inner ${a} is therefore still replaced.
        out.append(s.substr(i, at + 1 - i));
        i = at + 1;
    }
    out.append(s.substr(i));
    return out;
}

// "a & b" as CONCATENATE(a,b), split at the last "&" outside quoted text and outside substituted
// values that has text on both sides.
std::string RewriteAmpersand(const std::string& s, const std::vector<std::pair<std::size_t, std::size_t>>& substituted) {
    std::size_t split = std::string::npos;
    bool quoted = false;
    // Index of the first range that ends after i. It can move forward only, because both i and the
    // ranges ascend; empty ranges are stepped over.
    std::size_t range = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        while (range < substituted.size() && substituted[range].second <= i) ++range;
        bool inValue = range < substituted.size() && substituted[range].first <= i && i < substituted[range].second;
        char c = s[i];
        if (c == '"') quoted = !quoted;
        else if (c == '&' && !quoted && !inValue && i > 0 && i + 1 < s.size()) split = i;
    }
    // Exactly one split is made: x&y&z becomes CONCATENATE(x&y,z), with the earlier "&" left
    // inside the first argument.
    if (split == std::string::npos) return s;
    return "CONCATENATE(" + s.substr(0, split) + "," + s.substr(split + 1) + ")";
}

double RoundDirected(const Tessaval::ExpressionList& p, double (*direction)(double)) {
    double a = p[0]->EvaluateNumber();
    int d = Tessaval::Conversions::ToInt32(p[1]->EvaluateNumber());
    double scale = Tessaval::MathTrig::Pow10(d);
    // Infinity and NaN pass through unscaled.
    if (!std::isfinite(a)) return a;
    if (d >= 0) return direction(Tessaval::MathTrig::To15Digits(a * scale)) / scale;
    return direction(Tessaval::MathTrig::To15Digits(a / scale)) * scale;
}

std::unique_ptr<Tessaval::Tessaval> MakeEvaluator() {
    auto ce = std::make_unique<Tessaval::Tessaval>();
    using Tessaval::ExpressionList;
    using Tessaval::Value;
    // fmod keeps the sign of the first argument: MOD(-7, 3) gives -1.
    ce->RegisterFunction("MOD", 2, [](const ExpressionList& p) {
        return Value(std::fmod(p[0]->EvaluateNumber(), p[1]->EvaluateNumber()));
    });
    ce->RegisterFunction("ROUNDUP", 2, [](const ExpressionList& p) {
        return Value(RoundDirected(p, [](double x) { return std::ceil(x); }));
    });
    ce->RegisterFunction("ROUNDDOWN", 2, [](const ExpressionList& p) {
        return Value(RoundDirected(p, [](double x) { return std::floor(x); }));
    });
    // Drops any entry already held under this name before the inclusive version is registered.
    ce->Functions().erase("RANDBETWEEN");
    ce->RegisterFunction(
        "RANDBETWEEN", 2,
        [](const ExpressionList& p) {
            std::int32_t a = Tessaval::Conversions::ToInt32(p[0]->EvaluateNumber());
            std::int32_t b = Tessaval::Conversions::ToInt32(p[1]->EvaluateNumber());
            // Equal bounds are allowed: RANDBETWEEN(4, 4) can give just 4.
            if (a > b) throw Tessaval::TessavalError("RANDBETWEEN needs a bottom no greater than its top.");
            return Value(static_cast<double>(Tessaval::MathTrig::NextInt(a, b)));
        },
        true);
    return ce;
}

// Evaluates "/name(arguments)". Text that does not have this form, or names no known function,
// comes back unchanged with its slash, so a path like "/images/a(1).png" survives: the letters
// "images" are followed by "/", not "(".
std::string FunctionTemplate(const std::string& str, const Json* parameters, bool needTranslate) {
    if (str.find('(') == std::string::npos || str.find(')') == std::string::npos) return str;
    std::string_view rest = std::string_view(str).substr(1);
    std::size_t n = 0;
    while (n < rest.size() && IsAsciiLetter(rest[n])) ++n;
    if (n == 0 || n >= rest.size() || rest[n] != '(') return str;
    // The arguments run to the last ")" of the line.
    std::string_view line = rest.substr(0, rest.find('\n'));
    // Taking the last ")" lets arguments contain parentheses of their own. When the function is
    // called, its result replaces the whole text, including whatever follows that ")".
    std::size_t close = line.rfind(')');
    if (close == std::string_view::npos || close <= n) return str;
    std::string name(rest.substr(0, n));
    if (!TypeStringFunc::Has(name)) return str;
    std::string_view argText = line.substr(n + 1, close - n - 1);
    std::vector<std::string> args;
    // Arguments are split before their placeholders are replaced, so commas inside a value do not
    // create more arguments. Empty parentheses give one empty argument.
    std::size_t from = 0;
    while (true) {
        std::size_t comma = argText.find(',', from);
        std::string arg(argText.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        // Quotes are removed but spaces stay, which matters to functions that compare an argument
        // exactly.
        std::erase(arg, '"');
        // The "$" prefix makes the argument a substitution template. The array marker and comma
        // escapes are requested so that getRandomStringFromArray can tell separators from commas
        // within an element.
        args.push_back(TypeString::Stringlize("$" + arg, parameters, needTranslate, true));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    return TypeStringFunc::Invoke(name, args);
}

}  // namespace

// The local static is built once, and every formula shares it, so a function registered on it
// affects all later formulas.
Tessaval::Tessaval& TypeString::Evaluator() {
    static std::unique_ptr<Tessaval::Tessaval> ce = MakeEvaluator();
    return *ce;
}

std::string TypeString::Stringlize(const std::string& str, const Json* parameters, bool needTranslate,
                                   bool arrayFlagAndEscape) {
    if (str.empty()) return str;
    const char kind = str[0];
    if (kind == '#') return str.substr(1);
    if (kind == '/') return FunctionTemplate(str, parameters, needTranslate);
    if (kind != '$' && kind != '=') return str;

    WorkingMap map(parameters);
    for (std::string_view path : FindPaths(str)) {
        // A path that occurs twice needs no second lookup once its value is in the overlay.
        if (map.Has(path)) continue;
        // When no story variable is found, nothing is stored and a parameter of that name shows
        // through.
        if (auto v = Db::Get(std::string(path), needTranslate)) map.Put(std::string(path), std::move(*v));
    }
    std::string_view rest = std::string_view(str).substr(1);
    std::vector<std::pair<std::size_t, std::size_t>> substituted;
    // Ranges are gathered for formulas alone, where an "&" that came from a value must not be
    // taken for the operator.
    std::string text = ReplacePlaceholders(rest, map, arrayFlagAndEscape, kind == '=' ? &substituted : nullptr);
    if (kind == '$') return text;

    try {
        if (text.find('&') != std::string::npos) text = RewriteAmpersand(text, substituted);
        Tessaval::Tessaval& ce = Evaluator();
        return ce.Parse(text)->Evaluate().ToText();
    } catch (const std::exception& e) {
        LogLog::Error(e.what());
        // Falls back to the template, not the substituted text: a failing "=${a}+" yields "${a}+".
        return std::string(rest);
    }
}

}  // namespace Render
