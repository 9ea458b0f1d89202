// The project's one vocabulary for errors. A Status is the outcome of a step that gives nothing
// back: success, or the exact text of what went wrong. Errors travel as values: nothing in the
// reader, the generator or the tools throws across a module boundary.
#pragma once

#include <string>
#include <utility>

namespace sheetgen {

class [[nodiscard]] Status {
 public:
  Status() = default;  // success
  static Status error(std::string message) { return Status(std::move(message)); }

  bool ok() const { return !failed_; }
  // The error's text; empty on success.
  const std::string& message() const { return message_; }

  bool operator==(const Status&) const = default;

 private:
  explicit Status(std::string message) : failed_(true), message_(std::move(message)) {}

  bool failed_ = false;
  std::string message_;
};

}  // namespace sheetgen
