// How the generator joins paths and names the generated package.
#pragma once

#include <string>
#include <string_view>

#include "platform/path_separator.h"

namespace sheetgen::gen {

using platform::pathSeparator;

// dir, one platform separator, name.
std::string joinPath(std::string_view dir, std::string_view name);

// The last non-empty element of savePath split at both '/' and '\\', so that D:\gen\cfg\ and
// D:/gen/cfg both give cfg. When that element is "." or "..", the directory's real name: the last
// element of its absolute path with symbolic links resolved ("." inside /home/me/cfg gives cfg).
// Empty when there is no name (savePath "/"). Not checked for being a Go identifier.
std::string packageName(std::string_view savePath);

// savePath/objs.go, without doubling a separator that savePath already ends in.
std::string outputFilePath(std::string_view savePath);

}  // namespace sheetgen::gen
