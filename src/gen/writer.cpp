/*
 * Puts a package clause, named by packageName of savePath_, in front of the generated text and
 * hands the whole to replaceFile.
 */
#include "gen/atomic_file.h"
#include "gen/generate.h"
#include "gen/path_rules.h"
#include "gen/templates.h"

namespace sheetgen::gen {

Error Generate::WriteNewFile(const std::string& text) const {
  std::string bytes = fill(header, {packageName(savePath_)});
  bytes += text;
  return replaceFile(outputFilePath(savePath_), bytes);
}

}  // namespace sheetgen::gen
