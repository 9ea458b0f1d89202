// The three-way outcome of a step that may decline, such as reading a part the fast way: done,
// a fault that stands, or given up, when the caller must take another way whose result alone
// then stands.
#pragma once

#include <utility>

#include "common/status.h"

namespace sheetgen {

class [[nodiscard]] Attempt {
 public:
  enum class Kind { kDone, kFault, kGaveUp };

  static Attempt done() { return Attempt(Kind::kDone, Status()); }
  static Attempt fault(Status status) { return Attempt(Kind::kFault, std::move(status)); }
  static Attempt giveUp() { return Attempt(Kind::kGaveUp, Status()); }
  // Done when `status` is a success, else its fault.
  static Attempt of(Status status) {
    return status.ok() ? done() : fault(std::move(status));
  }

  Kind kind() const { return kind_; }
  bool gaveUp() const { return kind_ == Kind::kGaveUp; }
  // The fault's status; a success when done. Not to be asked of an attempt given up.
  const Status& status() const { return status_; }

 private:
  Attempt(Kind kind, Status status) : kind_(kind), status_(std::move(status)) {}

  Kind kind_;
  Status status_;
};

}  // namespace sheetgen
