// A value, or the Status of the error that prevented it.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "common/status.h"

namespace sheetgen {

// Holds either a value with a success Status, or no value with an error Status. ok() tests whether
// the value is present, not the status.
template <class T>
class [[nodiscard]] Result {
 public:
  static Result success(T value) { return Result(std::move(value), Status()); }
  static Result failure(std::string message) {
    return Result(std::nullopt, Status::error(std::move(message)));
  }
  // `status` is an error.
  static Result failure(Status status) { return Result(std::nullopt, std::move(status)); }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }

  T& value() & { return *value_; }
  const T& value() const& { return *value_; }
  // On an rvalue Result the value is moved out, so std::move(r).value() avoids a copy. Like the
  // other value accessors, it requires ok().
  T&& value() && { return std::move(*value_); }
  const Status& status() const { return status_; }
  const std::string& error() const { return status_.message(); }

 private:
  Result(std::optional<T> value, Status status)
      : value_(std::move(value)), status_(std::move(status)) {}

  std::optional<T> value_;
  Status status_;
};

}  // namespace sheetgen
