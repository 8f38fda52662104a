/*
 * Wraps PCRE2 so that a pattern is compiled once and can be searched many times. The constructor
 * builds the compiled code and a match context holding the work limits; Search reads both but
 * keeps its results in match data made for that call. Offsets and lengths are in bytes of the
 * searched text.
 */
#include "Render/Utils/Regex.h"

// Must come before the include, as it picks the 8-bit functions behind the unsuffixed pcre2 names.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <stdexcept>

namespace Render {

struct Regex::Impl {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    ~Impl() {
        if (context) pcre2_match_context_free(context);
        if (code) pcre2_code_free(code);
    }
};

Regex::Regex(std::string_view pattern, unsigned options) : impl_(std::make_unique<Impl>()) {
    uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    if (options & IgnoreCase) flags |= PCRE2_CASELESS;
    if (options & Unicode) flags |= PCRE2_UCP;
    int error = 0;
    PCRE2_SIZE offset = 0;
    impl_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags, &error, &offset,
                                nullptr);
    // On the throw below impl_ is already built, so its destructor runs with context still null.
    if (!impl_->code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        throw std::invalid_argument("invalid regular expression at " + std::to_string(offset) + ": " +
                                    reinterpret_cast<const char*>(message));
    }
    impl_->context = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(impl_->context, 1'000'000);
    pcre2_set_depth_limit(impl_->context, 10'000);
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

std::optional<Regex::Match> Regex::Search(std::string_view text, std::size_t start) const {
    if (start > text.size()) return std::nullopt;
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(impl_->code, nullptr), &pcre2_match_data_free);
    // The whole text is passed along with start, so lookbehind and ^ still see what comes before
    // it.
    int rc = pcre2_match(impl_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), start, 0, data.get(),
                         impl_->context);
    if (rc <= 0) return std::nullopt;  // no match, a match-limit stop or an error
    PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    Match match;
    match.index = ovector[0];
    match.length = ovector[1] - ovector[0];
    uint32_t groups = pcre2_get_ovector_count(data.get());
    for (uint32_t i = 0; i < groups; ++i) {
        PCRE2_SIZE from = ovector[2 * i], to = ovector[2 * i + 1];
        // rc is one more than the highest group that matched; later groups are added as none, so
        // groups has the same size for every match of a pattern.
        if (i >= static_cast<uint32_t>(rc) || from == PCRE2_UNSET)
            match.groups.emplace_back(std::nullopt);
        else
            match.groups.emplace_back(std::string(text.substr(from, to - from)));
    }
    return match;
}

}  // namespace Render
