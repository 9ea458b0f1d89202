/*
 * Checks the field types of the worksheets and the package-level names that objs.go would declare.
 * RunTypes parses every field's type once and indexes structs and reader functions by name. It
 * then scans each struct's fields and refuses the cases below: a struct that holds itself by
 * value, a reader name used as a type, a map key that is not comparable, a channel element or
 * array that is too large, or a struct that grows past kMaxTypeSize. The layout and comparability
 * of each worksheet struct are computed lazily and memoized. The declaration check first seeds the
 * loader's own two functions, then reports every later duplicate of a struct name or reader name.
 */
#include "gen/check.h"

#include <map>
#include <optional>
#include <set>
#include <string>

#include "gen/emit.h"
#include "common/go_quote.h"
#include "gen/go_type.h"
#include "gen/places.h"
#include "gen/type_list.h"

namespace sheetgen::gen {
namespace {

// One package-level declaration of objs.go; sheet is null for the loader's own functions.
struct Declaration {
  std::string words;  // as a message shows it
  const SheetSchema* sheet = nullptr;
};

Declaration structOf(const SheetSchema& s) {
  return {"struct:\"" + s.structName + "\" of sheet:\"" + s.origin.sheetName + "\"", &s};
}

Declaration readerOf(const SheetSchema& s) {
  return {"func " + readFunctionName(s.structName) + " of sheet:\"" + s.origin.sheetName + "\"",
          &s};
}

// The earlier declaration may be one of the loader's functions, which has no sheet; then only the
// later worksheet's place is given. later.sheet is never null, because only structOf and readerOf
// declarations are passed as later.
Refusal clash(const std::string& name, const Declaration& later, const Declaration& earlier) {
  std::string message = "SplicingData|" + later.words + " clashes with " + earlier.words;
  std::string place = sheetPlace(later.sheet->origin);
  if (earlier.sheet != nullptr) {
    message += " in fileName:\"" + earlier.sheet->origin.fileName + "\"";
    place += " and " + sheetPlace(earlier.sheet->origin);
  }
  const std::string explanation =
      earlier.sheet != nullptr
          ? "both declare " + name + " in objs.go; rename one of the worksheets"
          : name + " is the loader's own function in objs.go; rename the worksheet";
  return {inWorkbook(later.sheet->origin.fileName, message), whereLine(place, explanation)};
}

// Go refuses a channel whose element takes this many bytes or more.
constexpr std::uint64_t kMaxChannelElementSize = 1 << 16;

// A size equal to kHugeSize is written as past 64 bits instead of as a number.
std::string sizeText(std::uint64_t size) {
  return size == kHugeSize ? "more bytes than 64 bits can count" : std::to_string(size) + " bytes";
}

const std::string kBoundText = "more than sheetgen's bound of " + std::to_string(kMaxTypeSize) +
                               " bytes (256 MiB)";

// The fields' types of one run, read once, with the facts of the worksheets' structs.
class RunTypes {
 public:
  // Types are keyed by field address, so schemas must outlive this object and must not move. When
  // two worksheets share a struct name or reader name, emplace keeps the first.
  explicit RunTypes(const std::vector<SheetSchema>& schemas) : schemas_(schemas) {
    for (const SheetSchema& schema : schemas) {
      structs_.emplace(schema.structName, &schema);
      readers_.emplace(readFunctionName(schema.structName), &schema);
      for (const FieldSchema& field : schema.fields) {
        types_.emplace(&field, parseGoType(field.type));
      }
    }
  }

  // The refused fields in scan order, one size refusal at most per struct; with `firstOnly`,
  // the first alone.
  std::vector<Refusal> check(bool firstOnly) {
    std::vector<Refusal> refusals;
    for (const SheetSchema& schema : schemas_) {
      // The layout grows field by field, so the size check below fires on the first field whose
      // addition pushes the running size past the bound.
      StructLayout layout;
      for (const FieldSchema& field : schema.fields) {
        const std::optional<GoType>& type = types_.at(&field);
        if (!type) continue;  // describeSheet refuses such a cell; nothing to judge here
        Status fault = fieldFault(schema, *type);
        bool tooLarge = false;
        if (fault.ok()) {
          layout.add(layoutOf(*type));
          const std::uint64_t size = layout.layout().size;
          if (size > kMaxTypeSize) {
            tooLarge = true;
            fault = Status::error("the struct " + schema.structName + " would take " +
                                  sizeText(size) + ", " + kBoundText + ": Go refuses a function " +
                                  "whose locals pass 1 GB, and " +
                                  readFunctionName(schema.structName) + " keeps one as a local");
          }
        }
        // After a size refusal, the rest of that struct is skipped, because each later field only
        // makes it larger. Any other fault lets the scan go on to the next field.
        if (fault.ok()) continue;
        refusals.push_back(refusal(schema, field, fault.message()));
        if (firstOnly) return refusals;
        if (tooLarge) break;
      }
    }
    return refusals;
  }

 private:
  Refusal refusal(const SheetSchema& schema, const FieldSchema& field,
                  const std::string& reason) const {
    return {inWorkbook(schema.origin.fileName,
                       notAGoTypeMessage(schema.origin.sheetName, field.type)),
            whereLine(cellPlace(schema.origin, kTypeRow, field),
                      notAGoTypeExplanation(field.type, reason)),
            CellAt{kTypeRow, field.column}};
  }

  // The first fault of one field's type: a by-value cycle, then its parts in pre-order.
  Status fieldFault(const SheetSchema& owner, const GoType& type) {
    std::set<std::string> visited;
    std::vector<std::string> through;
    if (holds(type, owner.structName, visited, through)) {
      std::string path;
      // For example, through = [B, C] gives " through B, C", the structs between the owner and
      // itself.
      for (const std::string& name : through) path += (path.empty() ? " through " : ", ") + name;
      return Status::error("the struct " + owner.structName + " would hold itself by value" +
                           path + "; hold it through a pointer, slice or map instead");
    }
    Status fault;
    // The callback keeps the latest part's status and reports whether that status is a fault.
    findPart(type, [&](const GoType& part) {
      fault = partFault(part);
      return !fault.ok();
    });
    return fault;
  }

  Status partFault(const GoType& part) {
    switch (part.kind) {
      case GoType::Kind::Name:
        // A name that equals some worksheet's reader function is refused; any other name passes
        // this check.
        if (const auto reader = readers_.find(part.text); reader != readers_.end()) {
          return Status::error(part.text + " is the reader function of worksheet " +
                               goQuote(reader->second->origin.sheetName) + ", not a type");
        }
        return Status();
      case GoType::Kind::Map:
        if (!isComparable(part.parts[0], [&](const std::string& name) { return comparable(name); })) {
          return Status::error("the map key " + goTypeText(part.parts[0]) +
                               " is not comparable (a worksheet's struct is comparable only when "
                               "none of its fields is a slice or a map)");
        }
        return Status();
      case GoType::Kind::Chan:
        // An element of exactly 65536 bytes is refused; 65535 bytes passes.
        if (const std::uint64_t size = layoutOf(part.parts[0]).size; size >= kMaxChannelElementSize) {
          return Status::error("the channel element " + goTypeText(part.parts[0]) + " takes " +
                               sizeText(size) + "; Go takes less than 64 KiB");
        }
        return Status();
      case GoType::Kind::Array:
        // An array is judged by its own total size, apart from the running size of the struct.
        if (const std::uint64_t size = layoutOf(part).size; size > kMaxTypeSize) {
          return Status::error(goTypeText(part) + " takes " + sizeText(size) + ", " + kBoundText);
        }
        return Status();
      default:
        return Status();
    }
  }

  // Whether a value of type holds a target struct, directly or in the worksheets' structs it
  // holds by value; through lists those structs on the way. Each struct is entered once.
  bool holds(const GoType& type, const std::string& target, std::set<std::string>& visited,
             std::vector<std::string>& through) const {
    // An array holds its element by value, so the search goes through it. Any other kind that is
    // not a name ends the search.
    if (type.kind == GoType::Kind::Array) return holds(type.parts[0], target, visited, through);
    if (type.kind != GoType::Kind::Name) return false;
    if (type.text == target) return true;
    const auto found = structs_.find(type.text);
    // A name that is no worksheet's struct, or one already entered, cannot lead to the target.
    if (found == structs_.end() || !visited.insert(type.text).second) return false;
    through.push_back(type.text);
    for (const FieldSchema& field : found->second->fields) {
      const std::optional<GoType>& fieldType = types_.at(&field);
      if (fieldType && holds(*fieldType, target, visited, through)) return true;
    }
    // The name is popped when it leads nowhere, so through lists only the path that reached the
    // target.
    through.pop_back();
    return false;
  }

  Layout layoutOf(const GoType& type) {
    return gen::layoutOf(type, [&](const std::string& name) { return nameLayout(name); });
  }

  // A worksheet's struct's layout (a struct being laid out counts as empty, so that a by-value
  // cycle, refused anyway, ends), or 8 bytes for any other name.
  Layout nameLayout(const std::string& name) {
    const auto found = structs_.find(name);
    if (found == structs_.end()) return {8, 8};
    if (const auto known = layouts_.find(name); known != layouts_.end()) return known->second;
    // The placeholder is stored before recursing, so a cycle back to this name finds an empty
    // layout instead of recursing without end.
    layouts_[name] = Layout{};
    StructLayout layout;
    for (const FieldSchema& field : found->second->fields) {
      if (const std::optional<GoType>& fieldType = types_.at(&field)) layout.add(layoutOf(*fieldType));
    }
    // The final layout replaces the placeholder and is kept for later fields and structs.
    return layouts_[name] = layout.layout();
  }

  // Whether a name's values compare: a worksheet's struct when all its fields do (a struct being
  // judged counts as comparable, for the same reason), any other name always.
  bool comparable(const std::string& name) {
    const auto found = structs_.find(name);
    if (found == structs_.end()) return true;
    if (const auto known = comparable_.find(name); known != comparable_.end()) return known->second;
    // This uses the same placeholder approach: true is stored first, so a cycle through this
    // struct ends.
    comparable_[name] = true;
    bool all = true;
    for (const FieldSchema& field : found->second->fields) {
      const std::optional<GoType>& fieldType = types_.at(&field);
      if (fieldType && !isComparable(*fieldType, [&](const std::string& n) { return comparable(n); })) {
        all = false;
        // One field that is not comparable makes the whole struct not comparable, so the remaining
        // fields are not checked.
        break;
      }
    }
    return comparable_[name] = all;
  }

  const std::vector<SheetSchema>& schemas_;
  std::map<std::string, const SheetSchema*> structs_;  // struct name -> its worksheet
  std::map<std::string, const SheetSchema*> readers_;  // Read<S>Xls -> its worksheet
  // Keyed by field address; nullopt where parseGoType returned none, and every use skips such a
  // field.
  std::map<const FieldSchema*, std::optional<GoType>> types_;
  // Memo for nameLayout; it holds an empty Layout while a struct is being laid out.
  std::map<std::string, Layout> layouts_;
  // Memo for comparable; it holds true while a struct is being judged.
  std::map<std::string, bool> comparable_;
};

}  // namespace

RefusalOr checkFieldTypes(const std::vector<SheetSchema>& schemas) {
  // check(true) returns as soon as it finds a refusal, so this vector has at most one element.
  std::vector<Refusal> refusals = RunTypes(schemas).check(true);
  if (refusals.empty()) return std::nullopt;
  return std::move(refusals.front());
}

std::vector<Refusal> checkFieldTypesFully(const std::vector<SheetSchema>& schemas) {
  return RunTypes(schemas).check(false);
}

std::vector<Refusal> checkDeclarationsFully(const std::vector<SheetSchema>& schemas) {
  std::vector<Refusal> refusals;
  // Seeded with the loader's own functions, so a worksheet struct or reader named Start or
  // Cfg_GetConfig clashes with them. These entries carry no sheet.
  std::map<std::string, Declaration> declared = {
      {"Start", {"func Start of the loader"}},
      {"Cfg_GetConfig", {"func Cfg_GetConfig of the loader"}},
  };
  for (const SheetSchema& schema : schemas) {
    for (auto [name, declaration] : {std::pair{schema.structName, structOf(schema)},
                                     std::pair{readFunctionName(schema.structName),
                                               readerOf(schema)}}) {
      // Each worksheet adds its struct name and its reader name. A name already present is refused
      // against the first declaration, which stays in the map. For example, if two worksheets both
      // declare struct Item, the second is refused.
      const auto [earlier, fresh] = declared.emplace(name, declaration);
      if (!fresh) refusals.push_back(clash(name, declaration, earlier->second));
    }
  }
  return refusals;
}

RefusalOr checkDeclarations(const std::vector<SheetSchema>& schemas) {
  std::vector<Refusal> refusals = checkDeclarationsFully(schemas);
  if (refusals.empty()) return std::nullopt;
  return std::move(refusals.front());
}

}  // namespace sheetgen::gen
