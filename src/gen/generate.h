// The state of one generation run and its operations: the scan of the workbook directory,
// struct declarations, loader emission and the writer of objs.go.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sheetgen::xlsx {
class Workbook;
class Worksheet;
}  // namespace sheetgen::xlsx

namespace sheetgen::gen {

// No value on success, otherwise the message of the first failure.
using Error = std::optional<std::string>;

// Number of descriptor rows at the top of every worksheet: type, remark, name, side.
inline constexpr int lineNumber = 4;

// The texts of the first lineNumber cells of one worksheet column, top to bottom.
using ColumnDescriptor = std::array<std::string, lineNumber>;

class Generate {
 public:
  // An empty record, as the command line makes it.
  Generate() = default;
  // A record as ReadExcel leaves it before the scan: output directory and accepted types set.
  Generate(std::string savePath, std::string allType)
      : savePath_(std::move(savePath)), allType_(std::move(allType)) {}

  // The whole run: list readPath, read every accepted worksheet's descriptors, write objs.go.
  Error ReadExcel(const std::string& readPath, const std::string& savePath,
                  const std::string& allType);
  // Puts the package clause in front of text and replaces savePath/objs.go with it.
  Error WriteNewFile(const std::string& text) const;
  // Checks one worksheet's descriptors and appends its struct declaration and reader function.
  Error SplicingData(const std::vector<ColumnDescriptor>& data, const std::string& structName);
  // Accepts dataType when it occurs anywhere in allType.
  Error CheckType(const std::string& dataType, const std::string& structName) const;

  std::string buildReadFunc(const std::string& className) const;
  std::string varDefine() const;
  std::string importPackage() const;
  std::string startFunc() const;

  // Sets the AllType entry of a worksheet name to its struct name.
  void enterType(const std::string& sheetName);

  const std::string& data() const { return data_; }

 private:
  Error readWorkbook(const xlsx::Workbook& workbook, const std::string& fileName);
  Error readWorksheet(const xlsx::Worksheet& sheet, const std::string& fileName);

  std::string savePath_;
  std::string data_;
  std::string allType_;
  // Worksheet name -> struct name; ordered so that the registry comes out in byte order.
  std::map<std::string, std::string> allTypeRegistry_;
};

}  // namespace sheetgen::gen
