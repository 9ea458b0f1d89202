/*
 * Reads one worksheet or other part two ways and reports the first place where the two readings
 * differ. One reading uses the XML library alone; the other uses the fast reader, which takes over
 * the content of one element. A raw input is decoded into a Decoded record of chunk size, kept
 * rows, shared-table use and handler fault. difference() then compares the events that two
 * EventRecorders capture and, only when those agree and the fast-read element is the rows element,
 * compares the worksheets built both ways, cell by cell. The shared-string table comes from a
 * one-entry zip written to a temporary file and is built once per process. fastPathUse reads a
 * part in one piece and tells whether the fast reader handed on views of the part, gave up, or was
 * not reached.
 */
#include "support/fast_path_diff.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <tuple>

#include "support/worksheet_text.h"
#include "support/xml_text.h"
#include "support/zip_writer.h"
#include "xlsx/part_chunks.h"
#include "xlsx/shared_strings.h"
#include "xlsx/split_parse.h"
#include "xlsx/worksheet_parser.h"
#include "xlsx/zip_archive.h"

namespace sheetgen::testing {
namespace {

using xlsx::kRowsElement;

// The settings and the part of one input.
struct Decoded {
  // Bytes given to the readers at a time; chunkSize never returns 0, so every chunk carries at
  // least one byte.
  std::size_t chunk = 1;
  // 0 to 6 after decode, from the setting byte modulo 7.
  std::uint64_t keepRows = 0;
  bool sharedTable = true;
  std::uint64_t failAt = 0;  // event number; 0 for never
  std::string_view part;
  std::string_view element = kRowsElement;  // whose content the fast reader reads
};

// Bytes 0-127 give 1-64 (70 gives 70 % 64 + 1 = 7), and 128-207 give the whole part, with 1 for an
// empty part so the size stays nonzero. Bytes 208-255 index the table by byte % 16; since 208 is a
// multiple of 16, each entry is reached three times (210 gives index 2, 127 bytes).
std::size_t chunkSize(std::uint8_t byte, std::size_t partSize) {
  static constexpr std::array<std::size_t, 16> kSizes = {
      65, 100, 127, 128, 200, 255, 256, 500, 512, 1000, 1024, 2048, 4095, 4096, 8192, 16384};
  if (byte < 128) return byte % 64 + 1;
  if (byte < 208) return std::max<std::size_t>(partSize, 1);
  return kSizes[byte % 16];
}

// keep 30 gives 30 % 7 = 2 kept rows and, as 30 / 7 = 4 and 4 % 5 == 4, no shared table; the
// default keep 4 gives four rows with the table. A fault byte of 160 fails at the first event, 255
// at event 96.
Decoded decode(FastPathSettings settings, std::string_view part, std::string_view element) {
  Decoded decoded;
  decoded.part = part;
  decoded.element = element;
  decoded.chunk = chunkSize(settings.chunk, part.size());
  decoded.keepRows = settings.keep % 7;
  decoded.sharedTable = (settings.keep / 7) % 5 != 4;
  decoded.failAt = settings.fault < 160 ? 0 : settings.fault - 159;
  return decoded;
}

// Fewer than three bytes is no input at all: callers then report no difference, or kNotReached.
// The part stays a view into `input`, which must outlive the result.
std::optional<Decoded> decode(std::string_view input) {
  if (input.size() < 3) return std::nullopt;
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(input[i]); };
  return decode({byte(0), byte(1), byte(2)}, input.substr(3), kRowsElement);
}

// Text for a report: printable ASCII as it is, everything else escaped, long texts cut short.
std::string shown(std::string_view text) {
  // Only the first 300 bytes are shown; a closing quote followed by "..." marks the cut.
  constexpr std::size_t kLimit = 300;
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size() && i < kLimit; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // Escaping the backslash and the quote keeps the shown text unambiguous between its
    // surrounding quotes.
    if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      // "\x%02x" writes four characters and a terminator, so eight bytes suffice; a multibyte
      // UTF-8 character shows byte by byte.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  out += text.size() > kLimit ? "\"..." : "\"";
  return out;
}

// Fault messages go through shown too, so line breaks and control bytes in them stay on the
// report's line.
std::string shownFault(const Status& fault) { return fault.ok() ? "no fault" : shown(fault.message()); }

// Records what a handler is told: start tags with every attribute in order, end tags, and runs
// of text as one event however the reader splits them. It fails, when asked to, at one event.
class EventRecorder : public xlsx::XmlHandler {
 public:
  // failAt 0 never fails, since the counter starts at 1. With the default empty source no pointer
  // can fall inside it, so sawSourceBytes stays false; only fastPathUse passes the part.
  explicit EventRecorder(std::uint64_t failAt, std::string_view source = {})
      : failAt_(failAt), source_(source) {}

  // Clearing textOpen_ first makes text after a tag start a new event, even when this tag is the
  // event that fails. Each attribute name and value goes through shown, so quotes and spaces
  // inside them cannot blur where one attribute ends.
  void startElement(std::string_view name, const xlsx::XmlAttributes& attributes) override {
    textOpen_ = false;
    if (failsHere()) return;
    std::string event = "<" + std::string(name);
    attributes.forEach([&](std::string_view attribute, std::string_view value) {
      notePlace(value);
      event += " " + shown(attribute) + "=" + shown(value);
    });
    events_.push_back(event + ">");
  }

  void endElement() override {
    textOpen_ = false;
    if (failsHere()) return;
    events_.push_back("</>");
  }

  // Empty pieces are dropped before counting, so they never open a run. Only the first piece of a
  // run counts as an event and later pieces are appended to it, so neither the list nor the
  // fault's position depends on where a reader splits text: "ab" given as "a" and "b" or whole is
  // one event.
  void characters(std::string_view text) override {
    if (text.empty()) return;
    notePlace(text);
    if (!textOpen_) {
      if (failsHere()) return;
      events_.emplace_back("text ");
      textOpen_ = true;
    }
    events_.back() += text;
  }

  const std::vector<std::string>& events() const { return events_; }
  // Whether some text or value was handed on in place, inside the source bytes: the XML library
  // hands on copies from its own buffer, the fast reader views of what it reads.
  bool sawSourceBytes() const { return sawSourceBytes_; }

 private:
  // std::less gives a total order over pointers, where plain < between pointers into different
  // arrays is unspecified. A text counts as in place when its first byte lies in [begin, begin +
  // size); an empty source matches nothing.
  void notePlace(std::string_view text) {
    std::less<const char*> before;
    const char* begin = source_.data();
    if (!before(text.data(), begin) && before(text.data(), begin + source_.size())) {
      sawSourceBytes_ = true;
    }
  }

  // Counts one event; true, with the handler failed, at the chosen one.
  bool failsHere() {
    // The pre-increment numbers events from 1. On the chosen event fail is called with the event's
    // number, and the caller records nothing for it.
    if (++counted_ != failAt_) return false;
    fail("handler fault at event " + std::to_string(counted_));
    return true;
  }

  std::uint64_t failAt_;
  std::string_view source_;
  bool sawSourceBytes_ = false;
  // Start tags, end tags and runs of text counted so far, each run once.
  std::uint64_t counted_ = 0;
  bool textOpen_ = false;  // the last event is a run of text that may go on
  std::vector<std::string> events_;
};

// Text events keep their raw bytes after the five-character "text " prefix and are escaped only
// here; tags were escaped when recorded.
std::string shownEvent(const std::vector<std::string>& events, std::size_t i) {
  if (i >= events.size()) return "nothing (" + std::to_string(events.size()) + " events)";
  return events[i].starts_with("text ") ? "text " + shown(events[i].substr(5)) : events[i];
}

// Both readers get the same part, chunk size and fault. When the fast reader gives up, its
// callback swaps in a fresh recorder, so the library's reread is recorded from event 1 with a
// fresh counter, and gaveUp marks the report. The final statuses are compared only once every
// event agrees.
std::optional<std::string> compareEvents(const Decoded& in, bool& gaveUp) {
  EventRecorder library(in.failAt);
  Status libraryFault = parseXmlText(in.part, in.chunk, library);
  EventRecorder fast(in.failAt);
  Status fastFault = parseXmlTextFast(in.part, in.chunk, fast, in.element, [&] {
    fast = EventRecorder(in.failAt);
    gaveUp = true;
  });
  const std::vector<std::string>& want = library.events();
  const std::vector<std::string>& got = fast.events();
  // Runs to the longer list and reports the first index that is missing or differs, counted from
  // 1. With three wanted events and two got events that match the first two, it reports event 3
  // against "nothing (2 events)".
  for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    if (i < want.size() && i < got.size() && want[i] == got[i]) continue;
    return "event " + std::to_string(i + 1) + ": the library gave " + shownEvent(want, i) +
           ", the fast path " + shownEvent(got, i);
  }
  if (libraryFault != fastFault) {
    return "after the same " + std::to_string(want.size()) + " events, the library ended with " +
           shownFault(libraryFault) + ", the fast path with " + shownFault(fastFault);
  }
  return std::nullopt;
}

// A new file for the zip reader, which opens archives by path, in a directory removed when the
// process ends.
std::string memoryFile(const std::string& bytes) {
  namespace fs = std::filesystem;
  // Static, so its destructor removes the directory and every file in it at normal process exit;
  // the error_code overload keeps a failed removal from throwing.
  struct RemovedDirectory {
    fs::path path;
    ~RemovedDirectory() {
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  };
  // A random suffix from std::random_device makes it unlikely that two processes running at once
  // share a directory.
  static const RemovedDirectory dir{fs::temp_directory_path() /
                                    ("fast-path-diff-" + std::to_string(std::random_device()()))};
  // Numbers the files 1.xlsx, 2.xlsx and so on, so no call overwrites an earlier one.
  static int files = 0;
  std::error_code ec;
  // Called on each use, so the directory is made again if it is gone; a failure lands in ec.
  fs::create_directories(dir.path, ec);
  const fs::path path = dir.path / (std::to_string(++files) + ".xlsx");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // An empty path signals failure, either of the directory or of the write; callers test for it.
  return ec || !out ? std::string() : path.string();
}

// Items 0-9 are texts that differ in what the readers could get wrong; the rest are plain, so
// that the real workbooks' parts, with their many shared cells, read to the end.
std::string sharedStringsXml() {
  static constexpr const char* kItems[] = {"alpha",
                                           "",
                                           "<t xml:space=\"preserve\"> spaced </t>",
                                           "two\nlines",
                                           "&lt;&amp;&gt;",
                                           "\xe4\xb8\xad\xe6\x96\x87",
                                           "&#13;cr",
                                           "0",
                                           "tab\there",
                                           "<r><t>rich</t></r><r><t> run</t></r>"};
  std::string xml = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
  // 128 items, so valid shared indices run from 0 to 127; the grammar draws its indices below 128
  // and uses "128" among its invalid ones.
  for (int i = 0; i < 128; ++i) {
    std::string item = i < 10 ? kItems[i] : "item" + std::to_string(i);
    // Items starting with '<' become the content of <si> as they stand (a <t> with attributes, or
    // runs); the others are wrapped in <t>.
    xml += item.starts_with('<') ? "<si>" + item + "</si>" : "<si><t>" + item + "</t></si>";
  }
  return xml + "</sst>";
}

Result<std::shared_ptr<const xlsx::SharedStrings>> buildSharedTable() {
  using R = Result<std::shared_ptr<const xlsx::SharedStrings>>;
  // The zip reader takes a path only, so the one-entry archive goes through memoryFile before
  // parseSharedStrings reads the entry at the index found.
  std::string path = memoryFile(buildZip({ZipEntry{"xl/sharedStrings.xml", sharedStringsXml()}}));
  if (path.empty()) return R::failure("no memory file for the shared-string table");
  Result<xlsx::ZipArchive> archive = xlsx::ZipArchive::open(path);
  if (!archive) return R::failure(archive.error());
  std::optional<std::uint64_t> index = archive.value().find("xl/sharedStrings.xml");
  if (!index) return R::failure("shared-string table missing from its archive");
  return xlsx::parseSharedStrings(archive.value(), *index);
}

// Built once: every input reads against the same table.
const Result<std::shared_ptr<const xlsx::SharedStrings>>& sharedTable() {
  // A function-local static, built on the first call; a failed build is kept too, so every input
  // that wants the table reports the same error.
  static const Result<std::shared_ptr<const xlsx::SharedStrings>> table = buildSharedTable();
  return table;
}

using CellList = std::vector<std::tuple<std::uint64_t, std::uint64_t, std::string>>;

// Lists the cells in the order forEach gives. Both sheets go through it, so the lists compare
// position by position, and tuples compare row, column, then text.
CellList cellsOf(const xlsx::ParsedWorksheet& sheet) {
  CellList cells;
  sheet.cells->forEach([&](std::uint64_t row, std::uint64_t col, std::string_view text) {
    cells.emplace_back(row, col, std::string(text));
  });
  return cells;
}

std::string shownCell(const CellList& cells, std::size_t i) {
  if (i >= cells.size()) return "nothing (" + std::to_string(cells.size()) + " cells)";
  const auto& [row, col, text] = cells[i];
  return "(" + std::to_string(row) + ", " + std::to_string(col) + ") " + shown(text);
}

std::optional<std::string> compareSheets(const xlsx::ParsedWorksheet& want,
                                         const xlsx::ParsedWorksheet& got) {
  // Extent is checked first; cells are compared only when both readings agree on it.
  if (want.maxRow != got.maxRow || want.maxCol != got.maxCol) {
    return "extent: the library gave " + std::to_string(want.maxRow) + " x " +
           std::to_string(want.maxCol) + ", the fast path " + std::to_string(got.maxRow) + " x " +
           std::to_string(got.maxCol);
  }
  CellList wantCells = cellsOf(want), gotCells = cellsOf(got);
  for (std::size_t i = 0; i < std::max(wantCells.size(), gotCells.size()); ++i) {
    if (i < wantCells.size() && i < gotCells.size() && wantCells[i] == gotCells[i]) continue;
    return "cell " + std::to_string(i + 1) + ": the library gave " + shownCell(wantCells, i) +
           ", the fast path " + shownCell(gotCells, i);
  }
  return std::nullopt;
}

// Without the table, both readings get a null pointer; the two calls differ only in the XmlPath
// argument.
std::optional<std::string> compareWorksheets(const Decoded& in) {
  std::shared_ptr<const xlsx::SharedStrings> shared;
  if (in.sharedTable) {
    if (!sharedTable()) return "the shared-string table did not build: " + sharedTable().error();
    shared = sharedTable().value();
  }
  auto library =
      parseWorksheetText(in.part, in.chunk, shared, in.keepRows, XmlPath::kLibraryOnly);
  auto fast = parseWorksheetText(in.part, in.chunk, shared, in.keepRows, XmlPath::kFast);
  // Results agree when both succeed, or both fail with the same error text.
  if (library.ok() != fast.ok() || library.error() != fast.error()) {
    auto outcome = [](const auto& result) {
      return result.ok() ? std::string("a worksheet") : "error " + shown(result.error());
    };
    return "worksheet: the library gave " + outcome(library) + ", the fast path " + outcome(fast);
  }
  // Both failed alike, which counts as no difference.
  if (!library.ok()) return std::nullopt;
  if (auto difference = compareSheets(library.value(), fast.value())) {
    return "worksheet " + *difference;
  }
  return std::nullopt;
}

// One settings line, then the difference; for example "chunk 7, 2 kept rows, no shared-string
// table, no handler fault", followed by the event or cell that differs.
std::string describe(const Decoded& in, bool gaveUp, const std::string& difference) {
  return "chunk " + std::to_string(in.chunk) + ", " + std::to_string(in.keepRows) + " kept rows, " +
         (in.sharedTable ? "shared-string table" : "no shared-string table") + ", " +
         (in.failAt == 0 ? "no handler fault" : "fault at event " + std::to_string(in.failAt)) +
         (gaveUp ? "; the fast reader gave up" : "") + "\n" + difference;
}

// Events come first. The worksheet step runs only when they agree and the fast-read element is the
// rows element, as only a part read for its rows yields a worksheet to compare.
std::optional<std::string> difference(const Decoded& in) {
  bool gaveUp = false;
  std::optional<std::string> found = compareEvents(in, gaveUp);
  if (!found && in.element == kRowsElement) found = compareWorksheets(in);
  if (!found) return std::nullopt;
  return describe(in, gaveUp, *found);
}

}  // namespace

// Inputs shorter than three bytes report no difference.
std::optional<std::string> fastPathDifference(std::string_view input) {
  std::optional<Decoded> in = decode(input);
  if (!in) return std::nullopt;
  return difference(*in);
}

std::optional<std::string> fastPathDifference(FastPathSettings settings, std::string_view part,
                                              std::string_view element) {
  return difference(decode(settings, part, element));
}

FastPathUse fastPathUse(std::string_view input) {
  std::optional<Decoded> in = decode(input);
  if (!in) return FastPathUse::kNotReached;
  // A raw input's part is always read for its rows, as in decode.
  return fastPathUse(in->part, kRowsElement);
}

FastPathUse fastPathUse(std::string_view part, std::string_view element) {
  // No fault and the part as source, so the recorder can tell whether any text or value came as a
  // view into the part. The whole part forms one chunk, whatever the input's chunk byte.
  EventRecorder recorder(0, part);
  xlsx::MemoryChunks chunks(part, part.size());
  // Giving up is checked first and outranks any views seen before it.
  if (xlsx::splitParse(chunks, recorder, element).gaveUp()) return FastPathUse::kGaveUp;
  return recorder.sawSourceBytes() ? FastPathUse::kRead : FastPathUse::kNotReached;
}

// The inverse of decode(input): the three setting bytes, then the part. The defaults {128, 4, 0}
// make the part one chunk, keep four rows with the shared table, and never fail.
std::string fastPathInput(FastPathSettings settings, std::string_view part) {
  std::string input = {static_cast<char>(settings.chunk), static_cast<char>(settings.keep),
                       static_cast<char>(settings.fault)};
  input += part;
  return input;
}

}  // namespace sheetgen::testing
