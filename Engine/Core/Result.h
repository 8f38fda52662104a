#pragma once
// What a loader returns: a value, or the text saying why there is none. Test it before reading the
// value (reading the value of a failure, or the error of a success, is a programming error).
//
//   Engine::Result<std::shared_ptr<Texture>> Decode(...) { ...; return Engine::Fail("not an image"); }
//   auto texture = Texture::Decode(bytes);
//   if (!texture) Console::Error(texture.Error());
//
// A pointer value is never null on success: `return nullptr;` does not compile, so a failure always
// carries its reason. Result<void> is a success or an error text.
#include <cassert>
#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace Engine {

struct Failure {
    std::string error;
};

inline Failure Fail(std::string error) { return Failure{std::move(error)}; }

template <class T>
class [[nodiscard]] Result {
public:
    template <class U = T>
        requires std::is_constructible_v<T, U&&> && (!std::is_same_v<std::remove_cvref_t<U>, Result>) &&
                 (!std::is_same_v<std::remove_cvref_t<U>, Failure>) &&
                 (!std::is_same_v<std::remove_cvref_t<U>, std::nullptr_t>)
    Result(U&& value) : value_(std::forward<U>(value)) {}
    Result(Failure failure) : error_(std::move(failure.error)) {}

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }
    // Empty on success.
    const std::string& Error() const { return error_; }

    T& Value() & { return Checked(), *value_; }
    const T& Value() const& { return Checked(), *value_; }
    T&& Value() && { return Checked(), std::move(*value_); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }
    T&& operator*() && { return std::move(*this).Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    // The value, or `fallback` on failure (the error is dropped).
    T ValueOr(T fallback) const& { return Ok() ? *value_ : std::move(fallback); }
    T ValueOr(T fallback) && { return Ok() ? std::move(*value_) : std::move(fallback); }

private:
    void Checked() const { assert(value_.has_value() && "Result: value of a failure"); }

    std::optional<T> value_;
    std::string error_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : ok_(false), error_(std::move(failure.error)) {}

    bool Ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& Error() const { return error_; }

private:
    bool ok_ = true;
    std::string error_;
};

}  // namespace Engine
