#include "gen/check.h"

#include <map>
#include <string>

#include "gen/emit.h"
#include "gen/places.h"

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

}  // namespace

RefusalOr checkDeclarations(const std::vector<SheetSchema>& schemas) {
  std::map<std::string, Declaration> declared = {
      {"Start", {"func Start of the loader"}},
      {"Cfg_GetConfig", {"func Cfg_GetConfig of the loader"}},
  };
  for (const SheetSchema& schema : schemas) {
    for (auto [name, declaration] : {std::pair{schema.structName, structOf(schema)},
                                     std::pair{readFunctionName(schema.structName),
                                               readerOf(schema)}}) {
      const auto [earlier, fresh] = declared.emplace(name, declaration);
      if (!fresh) return clash(name, declaration, earlier->second);
    }
  }
  return std::nullopt;
}

}  // namespace sheetgen::gen
