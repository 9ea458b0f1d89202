#include <string_view>

#include "gen/generate.h"
#include "gen/identifier.h"
#include "gen/name_rules.h"
#include "gen/templates.h"

namespace sheetgen::gen {
namespace {

constexpr int kTypeCell = 0;
constexpr int kRemarkCell = 1;
constexpr int kNameCell = 2;
constexpr int kSideCell = 3;

Error invalidName(std::string_view name) {
  return "SplicingData|name:\"" + std::string(name) + "\" is not a valid identifier";
}

// Every line break (CR LF, lone LF, lone CR) becomes one space, so that the remark stays inside
// its one-line comment.
std::string oneLineRemark(std::string_view remark) {
  std::string out;
  for (std::size_t i = 0; i < remark.size(); ++i) {
    if (remark[i] == '\r' && i + 1 < remark.size() && remark[i + 1] == '\n') ++i;
    out += (remark[i] == '\r' || remark[i] == '\n') ? ' ' : remark[i];
  }
  return out;
}

// The field line of a column of side "s" or "all", remark and line feed included.
std::string fieldLine(const ColumnDescriptor& column, bool sharedWithClient) {
  const std::string& type = column[kTypeCell];
  const std::string& name = column[kNameCell];
  std::string line = sharedWithClient
                         ? fill(structValue, {firstRuneToUpper(name), type, name, name})
                         : fill(structValueForServer, {firstRuneToUpper(name), type, name});
  if (!column[kRemarkCell].empty())
    line += fill(structRemarks, {oneLineRemark(column[kRemarkCell])});
  return line + std::string(structValueEnd);
}

}  // namespace

Error Generate::SplicingData(const std::vector<ColumnDescriptor>& data,
                             const std::string& structName) {
  if (!isValidIdentifier(structName)) return invalidName(structName);
  std::string text = fill(structBegin, {firstRuneToUpper(structName)});
  for (const ColumnDescriptor& column : data) {
    if (Error err = CheckType(column[kTypeCell], structName)) return err;
    const std::string& side = column[kSideCell];
    if (side == "c") continue;
    if (side != "s" && side != "all") {
      return "SplicingData|value[3]:\"" + side + "\" is not in s,c,all";
    }
    if (!isValidIdentifier(column[kNameCell])) return invalidName(column[kNameCell]);
    text += fieldLine(column, side == "all");
  }
  text += structEnd;
  text += buildReadFunc(structName);
  data_ += text;
  return std::nullopt;
}

}  // namespace sheetgen::gen
