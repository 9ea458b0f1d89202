#include "gen/path_rules.h"

#include <filesystem>
#include <system_error>

namespace sheetgen::gen {
namespace {

constexpr std::string_view kOutputFileName = "objs.go";

bool isSeparator(char ch) { return ch == '/' || ch == '\\'; }

// The last element of savePath split at both separators, trailing ones ignored.
std::string lastElement(std::string_view savePath) {
  std::size_t end = savePath.size();
  while (end > 0 && isSeparator(savePath[end - 1])) --end;
  std::size_t begin = end;
  while (begin > 0 && !isSeparator(savePath[begin - 1])) --begin;
  return std::string(savePath.substr(begin, end - begin));
}

}  // namespace

std::string joinPath(std::string_view dir, std::string_view name) {
  std::string path(dir);
  path += pathSeparator;
  path += name;
  return path;
}

std::string packageName(std::string_view savePath) {
  std::string last = lastElement(savePath);
  if (last != "." && last != "..") return last;
  namespace fs = std::filesystem;
  std::error_code ec;
  // Paths are UTF-8 (a narrow std::filesystem path is in the ANSI code page on Windows).
  const fs::path absolute =
      fs::absolute(fs::path(std::u8string(savePath.begin(), savePath.end())), ec);
  if (ec) return last;
  const fs::path real = fs::weakly_canonical(absolute, ec);
  if (ec) return last;
  const std::u8string name = real.filename().u8string();
  return std::string(name.begin(), name.end());
}

std::string outputFilePath(std::string_view savePath) {
  if (!savePath.empty() && (savePath.back() == '/' || savePath.back() == pathSeparator)) {
    return std::string(savePath) + std::string(kOutputFileName);
  }
  return joinPath(savePath, kOutputFileName);
}

}  // namespace sheetgen::gen
