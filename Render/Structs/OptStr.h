#pragma once
// Text that may be absent, as the game-data records hold it: absent (null) and empty are different
// values. It reads like std::optional<std::string>, but the text is immutable and shared between
// copies, so a record costs one pointer per text field and copying a record copies no text.
#include <atomic>
#include <compare>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace Render {

class OptStr {
public:
    OptStr() noexcept = default;
    OptStr(std::nullopt_t) noexcept {}
    OptStr(std::string text) : rep_(new Rep{{1}, std::move(text)}) {}
    OptStr(const char* text) {
        if (text) rep_ = new Rep{{1}, text};
    }
    OptStr(std::string_view text) : OptStr(std::string(text)) {}
    OptStr(const std::optional<std::string>& text) {
        if (text) rep_ = new Rep{{1}, *text};
    }
    OptStr(const OptStr& other) noexcept : rep_(other.rep_) {
        if (rep_) rep_->refs.fetch_add(1, std::memory_order_relaxed);
    }
    OptStr(OptStr&& other) noexcept : rep_(std::exchange(other.rep_, nullptr)) {}
    ~OptStr() { Release(); }

    OptStr& operator=(const OptStr& other) noexcept {
        OptStr(other).swap(*this);
        return *this;
    }
    OptStr& operator=(OptStr&& other) noexcept {
        OptStr(std::move(other)).swap(*this);
        return *this;
    }
    OptStr& operator=(std::nullopt_t) noexcept {
        reset();
        return *this;
    }

    bool has_value() const noexcept { return rep_ != nullptr; }
    explicit operator bool() const noexcept { return rep_ != nullptr; }
    // Only when has_value().
    const std::string& operator*() const noexcept { return rep_->text; }
    const std::string* operator->() const noexcept { return &rep_->text; }
    const std::string& value() const {
        if (!rep_) throw std::bad_optional_access();
        return rep_->text;
    }
    std::string value_or(std::string_view fallback) const { return rep_ ? rep_->text : std::string(fallback); }
    operator std::optional<std::string>() const {
        return rep_ ? std::optional<std::string>(rep_->text) : std::nullopt;
    }

    template <class... Args>
    const std::string& emplace(Args&&... args) {
        *this = OptStr(std::string(std::forward<Args>(args)...));
        return rep_->text;
    }
    void reset() noexcept { OptStr().swap(*this); }
    void swap(OptStr& other) noexcept { std::swap(rep_, other.rep_); }

    friend bool operator==(const OptStr& a, const OptStr& b) noexcept {
        if (a.rep_ == b.rep_) return true;
        return a.rep_ && b.rep_ && a.rep_->text == b.rep_->text;
    }
    friend bool operator==(const OptStr& a, std::string_view b) noexcept { return a.rep_ && a.rep_->text == b; }
    friend bool operator==(const OptStr& a, const std::string& b) noexcept { return a.rep_ && a.rep_->text == b; }
    friend bool operator==(const OptStr& a, const char* b) noexcept { return a.rep_ && a.rep_->text == b; }
    friend bool operator==(const OptStr& a, std::nullopt_t) noexcept { return !a.rep_; }
    // Absent before every text.
    friend std::strong_ordering operator<=>(const OptStr& a, const OptStr& b) noexcept {
        if (!a.rep_ || !b.rep_) return bool(a.rep_) <=> bool(b.rep_);
        return a.rep_->text.compare(b.rep_->text) <=> 0;
    }

    friend std::ostream& operator<<(std::ostream& out, const OptStr& text) {
        return text ? out << '"' << *text << '"' : out << "(null)";
    }

private:
    struct Rep {
        std::atomic<std::uint32_t> refs;
        std::string text;
    };
    void Release() noexcept {
        if (rep_ && rep_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete rep_;
        rep_ = nullptr;
    }

    Rep* rep_ = nullptr;
};

}  // namespace Render
