#pragma once
// Results for data errors (content, pose, store, command line): a value or a readable message.
// Programmer errors use BX_ASSERT (engine/core/assert.h) instead.
#include <string>
#include <utility>
#include <variant>

namespace bx {

struct Error {
    std::string message;
};

template <class T>
class Result {
public:
    Result(T value) : _v(std::move(value)) {}
    Result(Error error) : _v(std::move(error)) {}

    bool ok() const { return _v.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(_v); }
    const T& value() const { return std::get<0>(_v); }
    T* operator->() { return &value(); }
    T& operator*() { return value(); }
    const std::string& error() const { return std::get<1>(_v).message; }

private:
    std::variant<T, Error> _v;
};

template <>
class Result<void> {
public:
    Result() = default;
    Result(Error error) : _error(std::move(error.message)), _ok(false) {}
    bool ok() const { return _ok; }
    explicit operator bool() const { return _ok; }
    const std::string& error() const { return _error; }

private:
    std::string _error;
    bool _ok = true;
};

}  // namespace bx
