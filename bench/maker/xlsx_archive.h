// Stores the parts of a workbook as a zip archive, deflated at the default level, with fixed
// timestamps so that the same parts always give the same bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bench {

struct Part {
  std::string name;  // path inside the archive, e.g. xl/workbook.xml
  std::string data;
};

// Writes `parts` in order to `path`, replacing any file there. Gives the error text on failure.
std::optional<std::string> writeArchive(const std::string& path, const std::vector<Part>& parts);

}  // namespace bench
