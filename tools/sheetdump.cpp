// sheetdump FILE...: shows what sheetgen reads from workbooks.
//
// For each file, in argument order, one JSON line per worksheet in sheet-list order:
//   {"file":F,"sheet":NAME,"maxRow":R,"maxCol":C,"cells":[[row,col,TEXT],...]}
// listing every cell whose text is not empty, row-major, with zero-based positions; or, when the
// workbook cannot be opened, one line {"file":F,"error":TEXT}.
// Exit status: 0 when every file opened, 1 when any did not (or standard output failed, or
// memory ran out), 2 without arguments.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "json_text.h"
#include "platform/arguments.h"
#include "platform/std_streams.h"
#include "xlsx/workbook.h"

namespace {

using sheetgen::tools::appendJsonCharacters;
using sheetgen::tools::jsonPieceEnd;
using sheetgen::xlsx::Worksheet;

void appendNumber(std::string& out, std::uint64_t n) {
  char digits[20];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

// Collects output and hands it to standard output in large blocks, so that a sheet of millions
// of cells, or one cell of a gigabyte, is never held whole in memory.
class StdoutWriter {
 public:
  ~StdoutWriter() { flush(); }
  std::string& buffer() { return buffer_; }
  // A JSON string, escaped and written a piece at a time.
  void appendJson(std::string_view text) {
    buffer_.push_back('"');
    while (!text.empty()) {
      std::size_t end = jsonPieceEnd(text, kBlock);
      appendJsonCharacters(buffer_, text.substr(0, end));
      text.remove_prefix(end);
      maybeFlush();
    }
    buffer_.push_back('"');
  }
  void maybeFlush() {
    if (buffer_.size() >= kBlock) flush();
  }
  void flush() {
    if (buffer_.empty()) return;
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), stdout) != buffer_.size()) failed_ = true;
    buffer_.clear();
  }
  bool failed() const { return failed_; }

 private:
  static constexpr std::size_t kBlock = 1 << 16;
  std::string buffer_;
  bool failed_ = false;
};

void dumpSheet(StdoutWriter& out, std::string_view file, const Worksheet& sheet) {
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

void dumpError(StdoutWriter& out, std::string_view file, std::string_view error) {
  out.buffer() += "{\"file\":";
  out.appendJson(file);
  out.buffer() += ",\"error\":";
  out.appendJson(error);
  out.buffer() += "}\n";
  out.maybeFlush();
}

// Dumps one file; false when it could not be opened.
bool dumpFile(StdoutWriter& out, const std::string& file) {
  auto workbook = sheetgen::xlsx::openWorkbook(file);
  if (!workbook) {
    dumpError(out, file, workbook.error());
    return false;
  }
  for (const Worksheet& sheet : workbook.value().sheets()) dumpSheet(out, file, sheet);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The file names as UTF-8, and standard output carrying exactly the bytes written.
  sheetgen::platform::useBinaryStdStreams();
  const std::vector<std::string> args = sheetgen::platform::commandLineArguments(argc, argv);
  if (args.size() < 2) {
    std::fputs("usage: sheetdump FILE...\n", stderr);
    return 2;
  }
  bool allOpened = true;
  StdoutWriter out;
  try {
    for (std::size_t i = 1; i < args.size(); ++i) allOpened = dumpFile(out, args[i]) && allOpened;
  } catch (const std::bad_alloc&) {
    // The reader gives its own running out of memory as an error line; this is the dump's own.
    out.flush();
    std::fputs("sheetdump: out of memory\n", stderr);
    return 1;
  }
  out.flush();
  if (out.failed() || std::fflush(stdout) != 0) {
    std::fputs("sheetdump: cannot write to standard output\n", stderr);
    return 1;
  }
  return allOpened ? 0 : 1;
}
