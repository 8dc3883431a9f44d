// Result<T>: a value or an error text. Operations that fail with a message the
// user or a caller must see return this; nothing is thrown across units.
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace pingwick {

struct Error {
    std::string text;
    std::string cause; // the system's own words for why, when the system refused; else empty
};

template <typename T>
class Result {
public:
    Result(T value) : data_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : data_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return data_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() {
        assert(ok());
        return std::get<0>(data_);
    }
    const T& value() const {
        assert(ok());
        return std::get<0>(data_);
    }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const std::string& error() const {
        assert(!ok());
        return std::get<1>(data_).text;
    }
    const std::string& cause() const {
        assert(!ok());
        return std::get<1>(data_).cause;
    }

private:
    std::variant<T, Error> data_;
};

// Result of an operation with no value of its own.
struct Done {};
using Status = Result<Done>;

inline Error make_error(std::string text, std::string cause = {}) { return Error{std::move(text), std::move(cause)}; }

} // namespace pingwick
