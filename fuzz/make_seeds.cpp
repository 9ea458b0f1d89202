// Writes small workbooks built in code into a directory, one seed file each, to start the fuzzers
// from inputs that reach every part of the reader.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/xlsx_builder.h"

namespace {

using sheetgen::testing::grid;
using sheetgen::testing::XlsxBuilder;

// One worksheet body that reaches most of the cell forms the reader handles: a dimension, a row
// with spans, shared-string, number, inline-string (with a phonetic run),
// formula-with-cached-string, boolean, padded-number and error cells, cells and a row without an r
// attribute, a merged range and a data validation with two ranges. Its t="s" cells use indexes 0
// and 1, which the two-entry tables given with it cover.
const char* const kLayout =
    "<dimension ref=\"A1:C3\"/><sheetData>"
    "<row r=\"1\" spans=\"1:3\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>1.5</v></c>"
    "<c r=\"C1\" t=\"inlineStr\"><is><r><t>x</t></r><rPh><t>p</t></rPh></is></c></row>"
    "<row r=\"2\"><c r=\"A2\" t=\"str\"><f>A1</f><v>y</v></c><c t=\"b\"><v>1</v></c>"
    "<c><v> 7 </v></c><c t=\"e\"><v>#N/A</v></c></row><row><c r=\"B3\" t=\"s\"><v>1</v></c>"
    "</row></sheetData><mergeCells><mergeCell ref=\"A3:B3\"/></mergeCells>"
    "<dataValidations><dataValidation sqref=\"A1 B2:C3\"/></dataValidations>";

// A shared-string table of four items: preserved spaces, rich runs with a phonetic run, entity and
// character references, and an empty item. The "rich" seed's cells use indexes 1 and 2, the rich
// and the escaped items.
const char* const kRichStrings =
    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<si><t xml:space=\"preserve\"> a </t></si><si><r><rPr><b/></rPr><t>b</t></r><r><t>c</t></r>"
    "<rPh sb=\"0\" eb=\"1\"><t>k</t></rPh></si><si><t>&lt;&amp;&#x41;&#20013;</t></si><si/></sst>";

// Each pair is a seed name and the workbook built for it. "stored" differs from "layout" only by
// method(0); "sheets" mixes a chart sheet and a sheet given a third argument "hidden" among
// worksheets; "prefixed" writes every element under an x: namespace prefix.
std::vector<std::pair<std::string, XlsxBuilder>> seeds() {
  return {
      {"config", XlsxBuilder().sheet("item", grid({{"int", "string", "[]int"},
                                                   {"id", "", "list"},
                                                   {"Id", "name", "List"},
                                                   {"all", "s", "c"},
                                                   {"1", "sword", "1,2"}}))},
      {"layout", XlsxBuilder().sheet("one", kLayout).sharedStrings({"p", "q"})},
      {"stored", XlsxBuilder().sheet("one", kLayout).sharedStrings({"p", "q"}).method(0)},
      {"rich", XlsxBuilder()
                   .sheet("s",
                          "<sheetData><row><c t=\"s\"><v>1</v></c><c t=\"s\"><v>2</v></c>"
                          "</row></sheetData>")
                   .rawSharedStrings(kRichStrings)},
      {"sheets", XlsxBuilder()
                     .sheet("a", grid({{"x"}}))
                     .chartSheet("chart")
                     .sheet("b", grid({{"", "y"}, {}, {"z"}}), "hidden")},
      {"prefixed",
       XlsxBuilder().rawSheet("p",
                              "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/"
                              "spreadsheetml/2006/main\"><x:sheetData><x:row r=\"3\"><x:c r=\"D3\" "
                              "t=\"inlineStr\"><x:is><x:t>v</x:t></x:is></x:c></x:row>"
                              "</x:sheetData></x:worksheet>")},
  };
}

}  // namespace

// Takes exactly one argument and exits with 2 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds DIR\n");
    return 2;
  }
  std::filesystem::path dir(argv[1]);
  // Creates the directory and any missing parents, so a fresh path works.
  std::filesystem::create_directories(dir);
  // Each seed becomes built-<name>.xlsx, for example built-config.xlsx.
  for (const auto& [name, builder] : seeds()) builder.writeTo(dir / ("built-" + name + ".xlsx"));
  return 0;
}
