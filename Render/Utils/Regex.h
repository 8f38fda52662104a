#pragma once
// A compiled regular expression over UTF-8 text (invalid bytes never match), with a bound on the
// work of one match: a match that would take longer counts as no match.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Render {

class Regex {
public:
    enum Options : unsigned {
        None = 0,
        IgnoreCase = 1,
        Unicode = 2,  // \d, \w, \s and letter classes in the Unicode sense
    };

    struct Match {
        std::size_t index = 0;   // byte offset of the whole match
        std::size_t length = 0;  // in bytes
        // groups[0] is the whole match; a group that took no part is none.
        std::vector<std::optional<std::string>> groups;
    };

    // Throws std::invalid_argument when the pattern does not compile.
    explicit Regex(std::string_view pattern, unsigned options = None);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    // The first match at or after byte `start`.
    std::optional<Match> Search(std::string_view text, std::size_t start = 0) const;
    bool IsMatch(std::string_view text) const { return Search(text).has_value(); }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Render
