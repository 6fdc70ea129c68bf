#pragma once
#include <optional>
#include <string>
#include <utility>

namespace eng {

// The one way reading and parsing report failure in this codebase: either a
// value or the message that says why there is none. The message is written for
// a person (a log line or an error printed before exit), never parsed.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT: a value converts implicitly

    [[nodiscard]] static Result Fail(std::string message) {
        Result result;
        result.error_ = std::move(message);
        return result;
    }

    [[nodiscard]] bool ok() const noexcept { return value_.has_value(); }
    [[nodiscard]] explicit operator bool() const noexcept { return ok(); }

    // Only on success.
    [[nodiscard]] T& value() & { return *value_; }
    [[nodiscard]] const T& value() const& { return *value_; }
    [[nodiscard]] T&& value() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }

    // Empty on success.
    [[nodiscard]] const std::string& error() const noexcept { return error_; }

private:
    Result() = default;
    std::optional<T> value_;
    std::string error_;
};

// For work that yields nothing but may fail.
struct Done {};
using Status = Result<Done>;

[[nodiscard]] inline Status Ok() { return Done{}; }
[[nodiscard]] inline Status Fail(std::string message) { return Status::Fail(std::move(message)); }

}  // namespace eng
