// Replacing a file as a whole: the new bytes go to a temporary file in the same directory, which
// is then renamed over the target, so that a failure leaves the earlier file as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_replace.h"

namespace sheetgen::gen {

// The system calls made on the temporary file (see platform/file_replace.h).
using platform::FileCalls;
using platform::systemFileCalls;

// What failed: creating the temporary file (nothing was created then), or writing, syncing,
// closing or renaming it (it was removed again). detail is "OP FILE: <system text>", with the
// target's path for a failed create.
struct FileFault {
  enum class Step { Create, Write };
  Step step;
  std::string detail;
};

// Writes bytes to path through a temporary file created with mode 0644 (the umask applies).
std::optional<FileFault> replaceFile(const std::string& path, std::string_view bytes,
                                     const FileCalls& calls = systemFileCalls());

}  // namespace sheetgen::gen
