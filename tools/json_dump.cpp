/*
 * Writes one worksheet, or one workbook that failed to open, as a single JSON line into the
 * StdoutWriter's buffer, which is flushed whenever it reaches a block. Strings go through
 * appendJson so that long names and cell texts are escaped a piece at a time, and numbers go
 * through appendNumber.
 */
#include "json_dump.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace sheetgen::tools {
namespace {

void appendNumber(std::string& out, std::uint64_t n) {
  // Twenty digits hold the largest uint64, 18446744073709551615, so to_chars always has room.
  char digits[20];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

}  // namespace

void dumpSheetJson(StdoutWriter& out, std::string_view file, const xlsx::Worksheet& sheet) {
  out.buffer() += "{\"file\":";
  out.appendJson(file);
  out.buffer() += ",\"sheet\":";
  out.appendJson(sheet.name());
  std::string& buf = out.buffer();
  buf += ",\"maxRow\":";
  appendNumber(buf, sheet.maxRow());
  buf += ",\"maxCol\":";
  appendNumber(buf, sheet.maxCol());
  buf += ",\"cells\":[";
  bool first = true;
  sheet.forEachCell([&](std::uint64_t row, std::uint64_t col, std::string_view text) {
    std::string& b = out.buffer();
    // first stays true until the first cell arrives, so commas fall only between cells, and a
    // sheet with no cells gives "cells":[].
    if (!first) b.push_back(',');
    first = false;
    b.push_back('[');
    appendNumber(b, row);
    b.push_back(',');
    appendNumber(b, col);
    b.push_back(',');
    out.appendJson(text);
    out.buffer().push_back(']');
    out.maybeFlush();
  });
  out.buffer() += "]}\n";
  out.maybeFlush();
}

void dumpErrorJson(StdoutWriter& out, std::string_view file, std::string_view error) {
  out.buffer() += "{\"file\":";
  out.appendJson(file);
  out.buffer() += ",\"error\":";
  out.appendJson(error);
  out.buffer() += "}\n";
  out.maybeFlush();
}

}  // namespace sheetgen::tools
