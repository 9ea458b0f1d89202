// The message of a run's refusal, for comparing with the texts a run prints.
#pragma once

#include <optional>
#include <string>

#include "gen/refusal.h"

namespace sheetgen::gen {

// No value on success, otherwise the message of the refusal.
using Error = std::optional<std::string>;

inline Error messageOf(const RefusalOr& refusal) {
  if (!refusal) return std::nullopt;
  return refusal->message;
}

}  // namespace sheetgen::gen
