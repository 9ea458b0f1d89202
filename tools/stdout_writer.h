// Output of the dump tool: collects text and hands it to standard output in large blocks, so that
// a sheet of millions of cells, or one cell of a gigabyte, is never held whole in memory.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "json_text.h"

namespace sheetgen::tools {

class StdoutWriter {
 public:
  StdoutWriter() = default;
  StdoutWriter(const StdoutWriter&) = delete;
  StdoutWriter& operator=(const StdoutWriter&) = delete;
  ~StdoutWriter() { flush(); }

  std::string& buffer() { return buffer_; }

  // A JSON string, escaped and written a piece at a time.
  void appendJson(std::string_view text) {
    buffer_.push_back('"');
    while (!text.empty()) {
      const std::size_t end = jsonPieceEnd(text, kBlock);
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

  // True once any block could not be written.
  bool failed() const { return failed_; }

  static constexpr std::size_t kBlock = 1 << 16;

 private:
  std::string buffer_;
  bool failed_ = false;
};

}  // namespace sheetgen::tools
