// How sheetcheck prints its findings: a line per finding for people and editors, or a JSON
// object per line for CI systems and editor plugins; then a summary.
#pragma once

#include <cstdint>
#include <string>

#include "check/finding.h"

namespace sheetgen::check {

struct CheckTotals {
  std::uint64_t findings = 0;
  std::uint64_t unchecked = 0;  // of the findings, those of class unchecked
  std::uint64_t workbooks = 0;
  std::uint64_t sheets = 0;
  std::uint64_t cells = 0;  // data cells judged
};

// PATH: SHEET!A1: field NAME (TYPE) "TEXT": MESSAGE, leaving out the parts a finding lacks.
std::string findingLine(const Finding& finding);

// {"file":...,"sheet":...,"cell":"A1","row":1,"col":1,"field":...,"type":...,"text":...,
//  "class":...,"message":...}: row and col count from 1 as the spreadsheet shows them and are
// null, like cell, where the finding has none.
std::string findingJson(const Finding& finding);

// sheetcheck: N findings in W workbooks, S worksheets, C cells checked; with U of the findings
// of class unchecked, "N findings (U not checked) in ...".
std::string summaryLine(const CheckTotals& totals);

// Whether the run fails: any finding but those of class unchecked, or with `strict` any finding.
bool runFails(const CheckTotals& totals, bool strict);

// {"summary":{"findings":N,"unchecked":U,"workbooks":W,"sheets":S,"cells":C}}
std::string summaryJson(const CheckTotals& totals);

}  // namespace sheetgen::check
