#include "text_dump.h"

#include <cstdint>

namespace sheetgen::tools {

void appendTextField(std::string& out, std::string_view text) {
  for (const char ch : text) {
    switch (ch) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out.push_back(ch);
    }
  }
}

namespace {

// A cell's text, escaped a block at a time so that a huge cell needs no second copy.
void writeField(StdoutWriter& out, std::string_view text) {
  while (!text.empty()) {
    const std::string_view piece = text.substr(0, StdoutWriter::kBlock);
    appendTextField(out.buffer(), piece);
    text.remove_prefix(piece.size());
    out.maybeFlush();
  }
}

// The tabs before a cell: one, and one more for each empty cell it skips.
void writeTabs(StdoutWriter& out, std::uint64_t count) {
  while (count > 0) {
    const std::uint64_t piece = count < StdoutWriter::kBlock ? count : StdoutWriter::kBlock;
    out.buffer().append(piece, '\t');
    count -= piece;
    out.maybeFlush();
  }
}

}  // namespace

void dumpSheetText(StdoutWriter& out, std::string_view prefix, const xlsx::Worksheet& sheet) {
  bool inRow = false;
  std::uint64_t currentRow = 0, nextCol = 0;
  sheet.forEachCell([&](std::uint64_t row, std::uint64_t col, std::string_view text) {
    if (!inRow || row != currentRow) {
      if (inRow) out.buffer().push_back('\n');
      out.buffer() += prefix;
      appendTextField(out.buffer(), sheet.name());
      out.buffer() += ":" + std::to_string(row + 1);
      inRow = true;
      currentRow = row;
      nextCol = 0;
    }
    writeTabs(out, col - nextCol + 1);
    nextCol = col + 1;
    writeField(out, text);
  });
  if (inRow) out.buffer().push_back('\n');
  out.maybeFlush();
}

}  // namespace sheetgen::tools
