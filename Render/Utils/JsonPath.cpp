#include "Render/Utils/JsonPath.h"

#include <charconv>

#include "Render/Utils/JSON.h"

namespace Render {
namespace {

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool Take(char c) {
        if (Peek() != c || AtEnd()) return false;
        ++pos_;
        return true;
    }
    bool Take(std::string_view s) {
        if (text_.substr(pos_, s.size()) != s) return false;
        pos_ += s.size();
        return true;
    }
    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t')) ++pos_;
    }

    // A member name of a path: up to the next ".", "[" or the end; "]" makes the path malformed.
    std::optional<std::string> Name() {
        std::size_t start = pos_;
        while (!AtEnd() && Peek() != '.' && Peek() != '[') {
            if (Peek() == ']') return std::nullopt;
            ++pos_;
        }
        if (pos_ == start) return std::nullopt;
        return std::string(text_.substr(start, pos_ - start));
    }

    std::optional<std::size_t> Number() {
        std::size_t start = pos_;
        while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++pos_;
        if (pos_ == start) return std::nullopt;
        std::size_t value = 0;
        auto res = std::from_chars(text_.data() + start, text_.data() + pos_, value);
        if (res.ec != std::errc()) return std::nullopt;
        return value;
    }

    // "@.a.b == literal" joined by "&&", up to the closing ")".
    std::optional<JsonPath::Tests> FilterTests() {
        JsonPath::Tests tests;
        while (true) {
            SkipSpace();
            if (!Take('@')) return std::nullopt;
            JsonPath::FieldTest test;
            while (Take('.')) {
                std::size_t start = pos_;
                while (!AtEnd() && !IsFilterNameEnd(Peek())) ++pos_;
                if (pos_ == start) return std::nullopt;
                test.field.emplace_back(text_.substr(start, pos_ - start));
            }
            if (test.field.empty()) return std::nullopt;
            SkipSpace();
            if (!Take("==")) return std::nullopt;
            SkipSpace();
            auto literal = Literal();
            if (!literal) return std::nullopt;
            test.literal = std::move(*literal);
            tests.push_back(std::move(test));
            SkipSpace();
            if (Take("&&")) continue;
            if (Take(')')) return tests;
            return std::nullopt;
        }
    }

private:
    static bool IsFilterNameEnd(char c) {
        return c == '.' || c == '=' || c == '!' || c == '<' || c == '>' || c == '&' || c == '|' ||
               c == '(' || c == ')' || c == '[' || c == ']' || c == ' ' || c == '\t';
    }

    std::optional<Engine::Json> Literal() {
        char c = Peek();
        if (c == '\'' || c == '"') {
            ++pos_;
            std::string out;
            while (!AtEnd()) {
                char ch = text_[pos_++];
                if (ch == c) return Engine::Json(std::move(out));
                if (ch == '\\') {
                    if (AtEnd()) return std::nullopt;
                    ch = text_[pos_++];
                }
                out.push_back(ch);
            }
            return std::nullopt;
        }
        if (Take("null")) return Engine::Json(nullptr);
        std::size_t start = pos_;
        if (c == '-') ++pos_;
        std::size_t digits = pos_;
        while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++pos_;
        if (pos_ == digits) return std::nullopt;
        long long value = 0;
        auto res = std::from_chars(text_.data() + start, text_.data() + pos_, value);
        if (res.ec != std::errc()) return std::nullopt;
        return Engine::Json(value);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

const Engine::Json* Member(const Engine::Json& node, const std::vector<std::string>& field) {
    const Engine::Json* cur = &node;
    for (const auto& name : field) {
        if (!cur->is_object()) return nullptr;
        auto it = cur->find(name);
        if (it == cur->end()) return nullptr;
        cur = &*it;
    }
    return cur;
}

}  // namespace

std::optional<JsonPath> JsonPath::Parse(std::string_view path) {
    JsonPath result;
    Parser p(path);
    if (p.Peek() == '$' && (path.size() == 1 || path[1] == '.' || path[1] == '[')) {
        p.Take('$');
    } else if (!p.AtEnd() && p.Peek() != '.' && p.Peek() != '[') {
        auto name = p.Name();
        if (!name) return std::nullopt;
        result.segments_.emplace_back(std::move(*name));
    }
    while (!p.AtEnd()) {
        if (p.Take('.')) {
            auto name = p.Name();
            if (!name) return std::nullopt;
            result.segments_.emplace_back(std::move(*name));
        } else if (p.Take("[?(")) {
            auto tests = p.FilterTests();
            if (!tests || !p.Take(']')) return std::nullopt;
            result.segments_.emplace_back(std::move(*tests));
        } else if (p.Take('[')) {
            auto index = p.Number();
            if (!index || !p.Take(']')) return std::nullopt;
            result.segments_.emplace_back(Index{*index});
        } else {
            return std::nullopt;
        }
    }
    return result;
}

template <typename J>
std::vector<J*> JsonPath::SelectImpl(J& root) const {
    std::vector<J*> current{&root};
    for (const auto& segment : segments_) {
        std::vector<J*> next;
        for (J* node : current) {
            if (auto name = std::get_if<std::string>(&segment)) {
                if (!node->is_object()) continue;
                auto it = node->find(*name);
                if (it != node->end()) next.push_back(&*it);
            } else if (auto index = std::get_if<Index>(&segment)) {
                if (node->is_array() && index->value < node->size()) next.push_back(&(*node)[index->value]);
            } else {
                const auto& tests = std::get<Tests>(segment);
                if (!node->is_array() && !node->is_object()) continue;
                for (auto& child : *node)
                    if (Matches(child, tests)) next.push_back(&child);
            }
        }
        current = std::move(next);
        if (current.empty()) break;
    }
    return current;
}

std::vector<const Engine::Json*> JsonPath::Select(const Engine::Json& root) const { return SelectImpl(root); }
std::vector<Engine::Json*> JsonPath::Select(Engine::Json& root) const { return SelectImpl(root); }

bool JsonPath::Matches(const Engine::Json& element, const Tests& tests) {
    if (tests.empty()) return false;
    for (const auto& test : tests) {
        const Engine::Json* value = Member(element, test.field);
        if (!value || !JSON::DeepEquals(*value, test.literal)) return false;
    }
    return true;
}

}  // namespace Render
