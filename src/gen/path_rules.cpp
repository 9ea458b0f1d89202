#include "gen/path_rules.h"

namespace sheetgen::gen {
namespace {

constexpr std::string_view kOutputFileName = "objs.go";

bool isSeparator(char ch) { return ch == '/' || ch == '\\'; }

}  // namespace

std::string joinPath(std::string_view dir, std::string_view name) {
  std::string path(dir);
  path += pathSeparator;
  path += name;
  return path;
}

std::string packageName(std::string_view savePath) {
  std::size_t end = savePath.size();
  while (end > 0 && isSeparator(savePath[end - 1])) --end;
  std::size_t begin = end;
  while (begin > 0 && !isSeparator(savePath[begin - 1])) --begin;
  return std::string(savePath.substr(begin, end - begin));
}

std::string outputFilePath(std::string_view savePath) {
  if (!savePath.empty() && (savePath.back() == '/' || savePath.back() == pathSeparator)) {
    return std::string(savePath) + std::string(kOutputFileName);
  }
  return joinPath(savePath, kOutputFileName);
}

}  // namespace sheetgen::gen
