#include "xlsx/workbook.h"

#include <new>

#include "common/status.h"
#include "xlsx/content_types.h"
#include "xlsx/out_of_memory.h"
#include "xlsx/relationships.h"
#include "xlsx/shared_strings.h"
#include "xlsx/sheet_list.h"
#include "xlsx/styles_part.h"
#include "xlsx/text_scan.h"
#include "xlsx/worksheet_parser.h"
#include "xlsx/zip_archive.h"

namespace sheetgen::xlsx {
namespace {

constexpr const char* kWorkbookRels = "xl/_rels/workbook.xml.rels";
constexpr const char* kWorkbookPart = "xl/workbook.xml";
constexpr const char* kDefaultSharedStrings = "xl/sharedStrings.xml";
constexpr const char* kDefaultStyles = "xl/styles.xml";

// A worksheet of the sheet list and the archive entry of its part.
struct WorksheetPart {
  std::string name;
  std::uint64_t entry = 0;
};

// The sheet left out for its relationship type, as a fact.
OtherSheet otherSheet(const ZipArchive& archive, const SheetListEntry& sheet,
                      const Relationship& rel) {
  std::string part = resolveTarget(rel.target);
  const bool exists = archive.find(part).has_value();
  return OtherSheet{sheet.name, rel.type, std::move(part), exists};
}

Result<std::vector<WorksheetPart>> worksheetParts(const ZipArchive& archive,
                                                  const std::vector<SheetListEntry>& sheets,
                                                  const Relationships& rels,
                                                  std::vector<OtherSheet>* others) {
  using R = Result<std::vector<WorksheetPart>>;
  std::vector<WorksheetPart> parts;
  for (const SheetListEntry& sheet : sheets) {
    // Excel writes sheet entries without a relationship id (or an empty one) and opens the file
    // without showing them; they name no part, so they are left out like chart sheets.
    if (sheet.relationshipId.empty()) continue;
    const Relationship* rel = rels.byId(sheet.relationshipId);
    if (rel == nullptr) {
      return R::failure("sheet " + quoted(sheet.name) + " has no relationship " +
                        quoted(sheet.relationshipId));
    }
    if (!rel->type.ends_with("/worksheet")) {  // chart, dialog and macro sheets
      if (others != nullptr) others->push_back(otherSheet(archive, sheet, *rel));
      continue;
    }
    std::string path = resolveTarget(rel->target);
    std::optional<std::uint64_t> entry = archive.find(path);
    if (!entry) {
      return R::failure("worksheet part " + quoted(path) + " of sheet " + quoted(sheet.name) +
                        " not found");
    }
    parts.push_back({sheet.name, *entry});
  }
  return R::success(std::move(parts));
}

// The shared-string table named by the relationships, else the usual part, else none.
Result<std::shared_ptr<const SharedStrings>> sharedStrings(const ZipArchive& archive,
                                                           const Relationships& rels) {
  std::optional<std::uint64_t> entry;
  if (const Relationship* rel = rels.byTypeSuffix("/sharedStrings")) {
    entry = archive.find(resolveTarget(rel->target));
  }
  if (!entry) entry = archive.find(kDefaultSharedStrings);
  if (!entry) return Result<std::shared_ptr<const SharedStrings>>::success(nullptr);
  return parseSharedStrings(archive, *entry);
}

// The styles part named by the relationships, else the usual part; none gives empty formats.
CellFormats cellFormats(const ZipArchive& archive, const Relationships& rels) {
  std::optional<std::uint64_t> entry;
  if (const Relationship* rel = rels.byTypeSuffix("/styles")) {
    entry = archive.find(resolveTarget(rel->target));
  }
  if (!entry) entry = archive.find(kDefaultStyles);
  return entry ? parseStylesPart(archive, *entry) : CellFormats();
}

Result<SheetList> readSheetList(const ZipArchive& archive) {
  std::optional<std::uint64_t> workbookEntry = archive.find(kWorkbookPart);
  if (!workbookEntry) {
    return Result<SheetList>::failure(std::string(kWorkbookPart) + " not found in input xlsx.");
  }
  return parseSheetList(archive, *workbookEntry);
}

Result<Workbook> readWorkbook(const ZipArchive& archive, const OpenOptions& options) {
  using R = Result<Workbook>;
  std::optional<std::uint64_t> relsEntry = archive.find(kWorkbookRels);
  if (!relsEntry) return R::failure(std::string(kWorkbookRels) + " not found in input xlsx.");
  if (!archive.hasEntryUnder("xl/worksheets/")) {
    return R::failure("Input xlsx contains no worksheets.");
  }
  Result<Relationships> rels = parseRelationships(archive, *relsEntry);
  if (!rels) return R::failure(rels.error());
  Result<SheetList> list = readSheetList(archive);
  if (!list) return R::failure(list.error());
  PackageFacts package;
  Result<std::vector<WorksheetPart>> parts =
      worksheetParts(archive, list.value().sheets, rels.value(),
                     options.cellFacts ? &package.otherSheets : nullptr);
  if (!parts) return R::failure(parts.error());
  Result<std::shared_ptr<const SharedStrings>> shared = sharedStrings(archive, rels.value());
  if (!shared) return R::failure(shared.error());

  std::vector<Worksheet> sheets;
  for (const WorksheetPart& part : parts.value()) {
    Result<ParsedWorksheet> parsed = parseWorksheet(archive, part.entry, shared.value(),
                                                    options.keepRows, options.cellFacts);
    if (!parsed) return R::failure(parsed.error());
    sheets.emplace_back(part.name, parsed.value().maxRow, parsed.value().maxCol,
                        std::move(parsed.value().cells), parsed.value().misplaced,
                        std::move(parsed.value().merged));
  }
  if (!options.cellFacts) return R::success(Workbook(std::move(sheets)));
  package.contentTypes = readContentTypes(archive);
  return R::success(Workbook(std::move(sheets), cellFormats(archive, rels.value()),
                             std::move(list.value().date1904), std::move(package)));
}

}  // namespace

// Running out of memory ends the read here, whichever step allocated: its memory is given back
// as the stack unwinds, and the caller gets an error like any other.
Result<Workbook> openWorkbook(const std::string& path, const OpenOptions& options) {
  try {
    Result<ZipArchive> archive = ZipArchive::open(path);
    if (!archive) return Result<Workbook>::failure(archive.error());
    return readWorkbook(archive.value(), options);
  } catch (const std::bad_alloc&) {
    return Result<Workbook>::failure(kOutOfMemory);
  }
}

}  // namespace sheetgen::xlsx
