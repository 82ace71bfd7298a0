#pragma once

#include <string>
#include <utility>
#include <variant>

namespace kep {

// What a position routine gives back: a value, or the message the user is shown (UTF-8).
template <class T>
class GeoResult {
  public:
    GeoResult(T value) : state_(std::move(value)) {}
    static GeoResult Fail(std::string message) { return GeoResult(Error{std::move(message)}); }

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<0>(state_); }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }
    const std::string& error() const { return std::get<1>(state_).message; }

  private:
    struct Error {
        std::string message;
    };
    explicit GeoResult(Error error) : state_(std::move(error)) {}
    std::variant<T, Error> state_;
};

}  // namespace kep
