#include "gen/describe.h"

#include <map>

#include "gen/go_quote.h"
#include "gen/go_type.h"
#include "gen/identifier.h"
#include "gen/name_rules.h"
#include "gen/places.h"
#include "common/utf8_decode.h"

namespace sheetgen::gen {
namespace {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

Refusal invalidName(std::string_view name, std::string place) {
  return {"SplicingData|name:" + quoted(name) + " is not a valid identifier",
          whereLine(place, "the name " + goQuote(name) +
                               " is not a Go identifier (letters, digits and '_', not starting "
                               "with a digit)")};
}

// The remark as it may stand in a one-line comment: every line break (CR LF, LF, CR) becomes one
// space; a byte that is not UTF-8 becomes U+FFFD; NUL and U+FEFF, which Go refuses even in
// comments, are dropped.
std::string oneLineRemark(std::string_view remark) {
  std::string out;
  for (std::size_t i = 0; i < remark.size();) {
    const Rune rune = decodeRune(remark.substr(i));
    if (rune.size == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    if (rune.cp == '\r' && remark.substr(i, 2) == "\r\n") ++i;
    if (rune.cp == '\r' || rune.cp == '\n') {
      out += ' ';
    } else if (rune.cp != 0 && rune.cp != 0xFEFF) {
      out += remark.substr(i, rune.size);
    }
    i += rune.size;
  }
  return out;
}

// Walks one worksheet's columns; the first refusal ends the walk.
class SheetDescriber {
 public:
  SheetDescriber(const SheetDescriptors& sheet, std::string_view allType, SheetSchema& out)
      : sheet_(sheet), allType_(allType), out_(out) {}

  RefusalOr run() {
    const std::string& name = sheet_.origin.sheetName;
    if (!isValidIdentifier(name)) return invalidName(name, sheetPlace(sheet_.origin));
    out_ = SheetSchema{sheet_.origin, firstRuneToUpper(name), {}};
    if (out_.structName == "_") {
      return Refusal{"SplicingData|struct:\"_\" of sheet:\"_\" is the blank identifier",
                     whereLine(sheetPlace(sheet_.origin),
                               "a worksheet named _ gives no usable struct name; rename it")};
    }
    for (const DescribedColumn& column : sheet_.columns) {
      if (RefusalOr refusal = describeColumn(column)) return refusal;
    }
    return std::nullopt;
  }

 private:
  RefusalOr describeColumn(const DescribedColumn& column) {
    const std::string& type = column.cells[kTypeRow];
    const std::string& side = column.cells[kSideRow];
    if (auto message = CheckType(allType_, type, sheet_.origin.sheetName)) {
      return refuse(*message, column, kTypeRow, "the type " + goQuote(type) + " is not in -allType");
    }
    if (side == "c") return std::nullopt;
    if (side != "s" && side != "all") {
      return refuse("SplicingData|value[3]:" + quoted(side) + " is not in s,c,all", column,
                    kSideRow, "the side " + goQuote(side) + " must be s, c or all");
    }
    if (!isGoTypeExpression(type)) {
      return refuse("CheckType|struct:" + quoted(sheet_.origin.sheetName) +
                        " dataType:" + quoted(type) + " is not a Go type",
                    column, kTypeRow, "the type " + goQuote(type) + " cannot stand in Go source");
    }
    return addField(column, side == "all");
  }

  RefusalOr addField(const DescribedColumn& column, bool sharedWithClient) {
    const std::string& tag = column.cells[kNameRow];
    if (!isValidIdentifier(tag)) {
      return invalidName(tag, cellPlace(sheet_.origin, kNameRow, column));
    }
    const std::string fieldName = firstRuneToUpper(tag);
    if (!isExportedName(fieldName)) {
      return refuse("SplicingData|field:" + quoted(tag) +
                        " must start with a letter that has an upper-case form",
                    column, kNameRow,
                    "Go fills only exported fields, so the name must start with a letter that "
                    "has an upper-case form (a-z, A-Z, é, ...)");
    }
    const auto [earlier, fresh] = columnOfField_.emplace(fieldName, column.column);
    if (!fresh) {
      const std::string first = columnLetters(earlier->second);
      return refuse("SplicingData|field:" + quoted(fieldName) + " of column:\"" +
                        columnLetters(column.column) + "\" is already declared by column:\"" +
                        first + "\"",
                    column, kNameRow,
                    "the field name " + goQuote(fieldName) + " is already used by column " + first);
    }
    out_.fields.push_back(FieldSchema{column.column, fieldName, column.cells[kTypeRow], tag,
                                      oneLineRemark(column.cells[kRemarkRow]), sharedWithClient});
    return std::nullopt;
  }

  Refusal refuse(std::string message, const DescribedColumn& column, int row,
                 std::string_view explanation) const {
    return {std::move(message), whereLine(cellPlace(sheet_.origin, row, column), explanation)};
  }

  const SheetDescriptors& sheet_;
  std::string_view allType_;
  SheetSchema& out_;
  std::map<std::string, std::uint64_t> columnOfField_;  // field name -> first column
};

}  // namespace

std::optional<std::string> CheckType(std::string_view allType, std::string_view dataType,
                                     std::string_view structName) {
  // A substring test on the whole list, not a membership test: int64 passes inside []int64, and
  // existing workbooks rely on that.
  if (allType.find(dataType) != std::string_view::npos) return std::nullopt;
  return "CheckType|struct:" + quoted(structName) + " dataType:" + quoted(dataType) +
         " is not in provide dataType";
}

RefusalOr describeSheet(const SheetDescriptors& sheet, std::string_view allType, SheetSchema& out) {
  return SheetDescriber(sheet, allType, out).run();
}

}  // namespace sheetgen::gen
