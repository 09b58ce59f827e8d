#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine
{

// The outcome of an operation that can fail: success, or an error text that names the file (or address)
// concerned, ready for the log.
class IoStatus
{
public:
    static IoStatus Success() { return IoStatus(); }
    static IoStatus Failure(std::string error)
    {
        IoStatus status;
        status.ok_ = false;
        status.error_ = std::move(error);
        return status;
    }

    bool Ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& Error() const { return error_; }

private:
    bool ok_ = true;
    std::string error_;
};

// A value, or an error text as in IoStatus.
template <class T>
class IoResult
{
public:
    IoResult(T value) : value_(std::move(value)) {}
    static IoResult Failure(std::string error) { return IoResult(std::move(error), 0); }

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return error_; }

    // Only on success: as with std::optional, the caller tests Ok() first.
    // NOLINTBEGIN(bugprone-unchecked-optional-access): the test is the caller's, as documented above
    T& Value() { return *value_; }
    const T& Value() const { return *value_; }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    // NOLINTEND(bugprone-unchecked-optional-access)
    T ValueOr(const T& fallback) const { return value_ ? *value_ : fallback; }
    std::optional<T> ToOptional() && { return std::move(value_); }

private:
    IoResult(std::string error, int) : error_(std::move(error)) {}
    std::optional<T> value_;
    std::string error_;
};

} // namespace engine
