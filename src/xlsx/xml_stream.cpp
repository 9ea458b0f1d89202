#include "xlsx/xml_stream.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "xlsx/expat_session.h"
#include "xlsx/part_chunks.h"
#include "xlsx/split_parse.h"
#include "xlsx/text_scan.h"

namespace sheetgen::xlsx {
namespace {

constexpr std::size_t kChunkSize = 256 * 1024;
// Parts up to this size are inflated in one piece; larger ones stream, so memory stays bounded.
constexpr std::uint64_t kWholeEntryLimit = 32 * 1024 * 1024;

const char* const kParserNotCreated = "XML parser out of memory";

// Feeds the parser the entry's bytes as they are inflated.
Status parseChunks(ExpatSession& session, ZipEntryReader& entry) {
  for (;;) {
    char* buffer = session.buffer(kChunkSize);
    if (buffer == nullptr) return session.fault();
    Result<std::size_t> got = entry.read(buffer, kChunkSize);
    if (!got) return got.status();
    bool last = got.value() == 0;
    if (Status fault = session.parseBuffer(got.value(), last); !fault.ok()) return fault;
    if (last) return Status();
  }
}

// Inflates the entry straight into the parser's buffer and parses it in one go; given up when
// the entry does not inflate cleanly, and the caller streams it instead.
Attempt parseWhole(ExpatSession& session, const ZipArchive& archive, const DeflatedEntry& entry) {
  char* buffer = session.buffer(entry.size);
  if (buffer == nullptr) return Attempt::fault(session.fault());
  if (!archive.inflateWhole(entry, buffer)) return Attempt::giveUp();
  return Attempt::of(session.parseBuffer(entry.size, true));
}

// The whole entry inflated into memory, valid until the thread's next call; nothing when it is
// not plainly deflated, is too large or does not inflate cleanly.
std::optional<std::string_view> inflatedEntry(const ZipArchive& archive, std::uint64_t index) {
  // One buffer per thread, kept from part to part: fresh memory for every part of several
  // megabytes costs more in page faults than parsing it.
  thread_local std::unique_ptr<char[]> buffer;
  thread_local std::size_t capacity = 0;
  std::optional<DeflatedEntry> deflated = archive.deflatedEntry(index, kWholeEntryLimit);
  if (!deflated) return std::nullopt;
  if (capacity < deflated->size) {
    buffer.reset();
    buffer = std::make_unique_for_overwrite<char[]>(deflated->size);
    capacity = deflated->size;
  }
  if (!archive.inflateWhole(*deflated, buffer.get())) return std::nullopt;
  return std::string_view(buffer.get(), deflated->size);
}

// The split parse of a streamed entry; if the fast reader gives up, the entry is parsed again by
// the library alone, its bytes read again and so counted only once against the archive's bound.
template <class Chunks>
Status splitOrAgain(Chunks& chunks, const ZipArchive& archive, std::uint64_t index,
                   XmlHandler& handler, std::string_view element,
                   const std::function<void()>& restart) {
  if (!splitParse(chunks, handler, element).gaveUp()) return Status();
  archive.refund(chunks.counted());
  restart();
  return parseXmlEntry(archive, index, handler);
}

}  // namespace

template <class Match>
std::optional<std::string_view> XmlAttributes::first(Match match) const {
  if (pairs_ != nullptr) {
    for (const char** pair = pairs_; *pair != nullptr; pair += 2) {
      if (match(std::string_view(pair[0]))) return std::string_view(pair[1]);
    }
    return std::nullopt;
  }
  for (std::size_t i = 0; i < count_; ++i) {
    if (match(list_[i].name)) return list_[i].value;
  }
  return std::nullopt;
}

std::optional<std::string_view> XmlAttributes::find(std::string_view name) const {
  return first([name](std::string_view full) { return sameText(full, name); });
}

std::optional<std::string_view> XmlAttributes::findNamespaced(std::string_view namespaceSuffix,
                                                              std::string_view local) const {
  return first([&](std::string_view full) {
    std::size_t cut = full.rfind('\x01');
    return cut != std::string_view::npos && full.substr(cut + 1) == local &&
           full.substr(0, cut).ends_with(namespaceSuffix);
  });
}

Status parseXmlEntry(const ZipArchive& archive, std::uint64_t index, XmlHandler& handler) {
  ExpatSession session(handler);
  if (!session.created()) return Status::error(kParserNotCreated);
  if (std::optional<DeflatedEntry> deflated = archive.deflatedEntry(index, kWholeEntryLimit)) {
    Attempt whole = parseWhole(session, archive, *deflated);
    if (!whole.gaveUp()) return whole.status();
  }
  Result<ZipEntryReader> entry = archive.openEntry(index);
  if (!entry) return entry.status();
  return parseChunks(session, entry.value());
}

Status parseXmlEntryFast(const ZipArchive& archive, std::uint64_t index, XmlHandler& handler,
                        std::string_view element, const std::function<void()>& restart) {
  if (std::optional<std::string_view> text = inflatedEntry(archive, index)) {
    return parseXmlTextFast(*text, text->size(), handler, element, restart);
  }
  if (std::optional<ZipStreamInflater> inflater = archive.streamInflater(index)) {
    InflaterChunks chunks(std::move(*inflater));
    return splitOrAgain(chunks, archive, index, handler, element, restart);
  }
  Result<ZipEntryReader> entry = archive.openEntry(index);
  if (!entry) return entry.status();
  EntryChunks chunks(std::move(entry.value()));
  return splitOrAgain(chunks, archive, index, handler, element, restart);
}

Status parseXmlTextFast(std::string_view text, std::size_t chunk, XmlHandler& handler,
                       std::string_view element, const std::function<void()>& restart) {
  MemoryChunks chunks(text, chunk);
  if (!splitParse(chunks, handler, element).gaveUp()) return Status();
  restart();
  return parseXmlText(text, chunk, handler);
}

Status parseXmlText(std::string_view text, std::size_t chunk, XmlHandler& handler) {
  ExpatSession session(handler);
  if (!session.created()) return Status::error(kParserNotCreated);
  chunk = std::max<std::size_t>(chunk, 1);
  do {
    std::string_view piece = text.substr(0, chunk);
    text.remove_prefix(piece.size());
    if (Status fault = session.feed(piece, text.empty()); !fault.ok()) return fault;
  } while (!text.empty());
  return Status();
}

}  // namespace sheetgen::xlsx
