/*
 * Turns one worksheet's descriptor columns into a SheetSchema. SheetDescriber first checks the
 * worksheet name. It then walks the columns in order and checks each one's type against the
 * allowed list, its side, its Go type form and its name cell, and only then appends it as a field.
 * describeSheet stops at the first refusal. describeSheetFully sets all_, so it gathers at most
 * one refusal per column and keeps the fields that passed. Remarks are flattened so each fits in a
 * one-line Go comment.
 */
#include "gen/describe.h"

#include <algorithm>
#include <map>
#include <vector>

#include "gen/emit.h"
#include "common/go_quote.h"
#include "gen/go_type.h"
#include "gen/identifier.h"
#include "gen/name_rules.h"
#include "gen/places.h"
#include "common/utf8_decode.h"

namespace sheetgen::gen {
namespace {

// Plain quotes with no escaping, for the bare refusal message; the explanations use goQuote, so
// names holding quotes or control characters stay readable there.
std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// cell stays empty when the worksheet name is at fault, since no single cell holds that name.
Refusal invalidName(std::string_view name, std::string place,
                    std::optional<CellAt> cell = std::nullopt) {
  return {"SplicingData|name:" + quoted(name) + " is not a valid identifier",
          whereLine(place, "the name " + goQuote(name) +
                               " is not a Go identifier (letters, digits and '_', not starting "
                               "with a digit)"),
          cell};
}

// The remark as it may stand in a one-line comment: every line break (CR LF, LF, CR) becomes one
// space; a byte that is not UTF-8 becomes U+FFFD; NUL and U+FEFF, which Go refuses even in
// comments, are dropped.
std::string oneLineRemark(std::string_view remark) {
  std::string out;
  // i moves by whole runes, but an invalid byte moves it by one and is replaced, so "a\xFFb"
  // becomes a, U+FFFD, b.
  for (std::size_t i = 0; i < remark.size();) {
    const Rune rune = decodeRune(remark.substr(i));
    if (rune.size == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    // For CR LF the extra ++i skips the CR and the i += rune.size below skips the LF, so the pair
    // gives one space: "a\r\nb" becomes "a b", while "a\n\nb" keeps two spaces.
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
      : sheet_(sheet), allType_(allType), out_(out), objsNames_(objsOwnNames()) {}

  RefusalOr run() {
    const std::string& name = sheet_.origin.sheetName;
    if (!isValidIdentifier(name)) return invalidName(name, sheetPlace(sheet_.origin));
    out_ = SheetSchema{sheet_.origin, firstRuneToUpper(name), {}};
    // A worksheet named _ passes the identifier test, and firstRuneToUpper leaves it as _, so it
    // must be refused here.
    if (out_.structName == "_") {
      return Refusal{"SplicingData|struct:\"_\" of sheet:\"_\" is the blank identifier",
                     whereLine(sheetPlace(sheet_.origin),
                               "a worksheet named _ gives no usable struct name; rename it")};
    }
    for (const DescribedColumn& column : sheet_.columns) {
      if (RefusalOr refusal = describeColumn(column)) {
        // In runAll mode the column's refusal is kept and the walk goes on with the next column.
        if (!all_) return refusal;
        refusals_.push_back(std::move(*refusal));
      }
    }
    return std::nullopt;
  }

  // Every column's refusal, the refused columns left out of the schema; a refusal of the
  // worksheet itself is the only one, and leaves no schema.
  std::vector<Refusal> runAll() {
    all_ = true;
    if (RefusalOr refusal = run()) {
      // A refused worksheet name gives no usable struct name, so the schema built so far is
      // cleared.
      out_ = SheetSchema{};
      return {std::move(*refusal)};
    }
    return std::move(refusals_);
  }

 private:
  RefusalOr describeColumn(const DescribedColumn& column) {
    const std::string& type = column.cells[kTypeRow];
    const std::string& side = column.cells[kSideRow];
    // The type is checked before the side, so even client-only columns need a listed type;
    // nearestAllowedType only adds a hint to the explanation.
    if (const Status status = CheckType(allType_, type, sheet_.origin.sheetName); !status.ok()) {
      std::string explanation = "the type " + goQuote(type) + " is not in -allType";
      if (const auto nearest = nearestAllowedType(allType_, type)) {
        explanation += "; did you mean " + goQuote(*nearest) + "?";
      }
      return refuse(status.message(), column, kTypeRow, explanation);
    }
    // Side c columns end here with no field, so their type form and name cell are never checked.
    if (side == "c") return std::nullopt;
    if (side != "s" && side != "all") {
      return refuse("SplicingData|value[3]:" + quoted(side) + " is not in s,c,all", column,
                    kSideRow, "the side " + goQuote(side) + " must be s, c or all");
    }
    const std::optional<GoType> parsed = parseGoType(type);
    if (!parsed) return notAGoType(column, "the type " + goQuote(type) + " cannot stand in Go source");
    // Parsing catches malformed text such as map[int; typeFormFault then catches well-formed types
    // that name a non-type or an objs.go name, or that have a bad array length or an incomparable
    // map key.
    if (const Status fault = typeFormFault(*parsed); !fault.ok()) {
      return notAGoType(column, notAGoTypeExplanation(type, fault.message()));
    }
    return addField(column, side == "all");
  }

  RefusalOr addField(const DescribedColumn& column, bool sharedWithClient) {
    const std::string& tag = column.cells[kNameRow];
    if (!isValidIdentifier(tag)) {
      return invalidName(tag, cellPlace(sheet_.origin, kNameRow, column),
                         CellAt{kNameRow, column.column});
    }
    const std::string fieldName = firstRuneToUpper(tag);
    if (!isExportedName(fieldName)) {
      return refuse("SplicingData|field:" + quoted(tag) +
                        " must start with a letter that has an upper-case form",
                    column, kNameRow,
                    "Go fills only exported fields, so the name must start with a letter that "
                    "has an upper-case form (a-z, A-Z, é, ...)");
    }
    // emplace keeps the first column for each field name, so tags id and Id, which both give Id,
    // refuse the later column and name the earlier one's letters.
    const auto [earlier, fresh] = columnOfField_.emplace(fieldName, column.column);
    if (!fresh) {
      const std::string first = columnLetters(earlier->second);
      return refuse("SplicingData|field:" + quoted(fieldName) + " of column:\"" +
                        columnLetters(column.column) + "\" is already declared by column:\"" +
                        first + "\"",
                    column, kNameRow,
                    "the field name " + goQuote(fieldName) + " is already used by column " + first);
    }
    // The field is appended only after every check, which keeps refused columns out of the schema
    // in runAll mode.
    out_.fields.push_back(FieldSchema{column.column, fieldName, column.cells[kTypeRow], tag,
                                      oneLineRemark(column.cells[kRemarkRow]), sharedWithClient});
    return std::nullopt;
  }

  // The first fault of the type's parts, in pre-order, that the worksheet alone shows.
  Status typeFormFault(const GoType& type) const {
    Status fault;
    // findPart visits a type before its parts; returning true on the first fault stops the walk
    // while fault still holds it.
    findPart(type, [&](const GoType& part) {
      fault = partFault(part);
      return !fault.ok();
    });
    return fault;
  }

  Status partFault(const GoType& part) const {
    // length receives the parsed array length, but only the status matters here; sizes need the
    // other worksheets.
    std::uint64_t length = 0;
    switch (part.kind) {
      case GoType::Kind::Name:
        if (Status notType = checkNotTypeName(part.text); !notType.ok()) {
          return Status::error(notType.message() + ", not a type");
        }
        // A type naming Start or an imported package would clash with objs.go's own declaration.
        if (std::find(objsNames_.begin(), objsNames_.end(), part.text) != objsNames_.end()) {
          return Status::error(part.text + " is declared or imported by objs.go itself");
        }
        return Status();
      case GoType::Kind::Array:
        return arrayLength(part.text, length);
      case GoType::Kind::Map:
        // Every type name counts as comparable here; a slice or map key is refused, directly or as
        // an array element, e.g. map[[2][]int]bool.
        if (!isComparable(part.parts[0], [](const std::string&) { return true; })) {
          return Status::error("the map key " + goTypeText(part.parts[0]) +
                               " is not comparable (slices and maps are not)");
        }
        return Status();
      default:
        return Status();
    }
  }

  Refusal notAGoType(const DescribedColumn& column, std::string_view explanation) const {
    return refuse(notAGoTypeMessage(sheet_.origin.sheetName, column.cells[kTypeRow]), column,
                  kTypeRow, explanation);
  }

  // Each refusal carries the bare message, a where line placing the explanation at the cell, and
  // the cell's row and column.
  Refusal refuse(std::string message, const DescribedColumn& column, int row,
                 std::string_view explanation) const {
    return {std::move(message), whereLine(cellPlace(sheet_.origin, row, column), explanation),
            CellAt{static_cast<std::uint64_t>(row), column.column}};
  }

  const SheetDescriptors& sheet_;
  std::string_view allType_;
  SheetSchema& out_;
  const std::vector<std::string> objsNames_;
  std::map<std::string, std::uint64_t> columnOfField_;  // field name -> first column
  bool all_ = false;                                      // runAll: go on after a refusal
  std::vector<Refusal> refusals_;
};

}  // namespace

RefusalOr describeSheet(const SheetDescriptors& sheet, std::string_view allType, SheetSchema& out) {
  return SheetDescriber(sheet, allType, out).run();
}

std::vector<Refusal> describeSheetFully(const SheetDescriptors& sheet, std::string_view allType,
                                        SheetSchema& out) {
  return SheetDescriber(sheet, allType, out).runAll();
}

}  // namespace sheetgen::gen
