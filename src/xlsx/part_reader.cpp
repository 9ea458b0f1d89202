#include "xlsx/part_reader.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "xlsx/whole_inflate.h"
#include "xlsx/zip_stream_inflater.h"

namespace sheetgen::xlsx {
namespace {

constexpr std::size_t kChunkSize = 256 * 1024;
// Parts up to this size are inflated in one piece; larger ones stream, so memory stays bounded.
constexpr std::uint64_t kWholeEntryLimit = 32 * 1024 * 1024;

// Hands the sink the entry's bytes as libzip inflates them.
Status streamInto(PartSink& sink, ZipEntryReader& entry) {
  for (;;) {
    char* buffer = sink.room(kChunkSize);
    if (buffer == nullptr) return sink.fault();
    Result<std::size_t> got = entry.read(buffer, kChunkSize);
    if (!got) return got.status();
    bool last = got.value() == 0;
    if (Status fault = sink.take(got.value(), last); !fault.ok()) return fault;
    if (last) return Status();
  }
}

// Inflates the entry straight into the sink's room and hands it over in one go; given up when
// the entry does not inflate cleanly, and the caller streams it instead.
Attempt inflateInto(PartSink& sink, const ZipArchive& archive, const DeflatedEntry& entry) {
  char* buffer = sink.room(entry.info.size);
  if (buffer == nullptr) return Attempt::fault(sink.fault());
  if (!inflateWhole(entry, buffer, archive.budget())) return Attempt::giveUp();
  return Attempt::of(sink.take(entry.info.size, true));
}

// The whole entry inflated into memory, valid until the thread's next call; nothing when it is
// not plainly deflated, is too large or does not inflate cleanly.
std::optional<std::string_view> inflatedEntry(const ZipArchive& archive, std::uint64_t index) {
  // One buffer per thread, kept from part to part: fresh memory for every part of several
  // megabytes costs more in page faults than parsing it.
  thread_local std::unique_ptr<char[]> buffer;
  thread_local std::size_t capacity = 0;
  std::optional<DeflatedEntry> deflated = readDeflated(archive, index, kWholeEntryLimit);
  if (!deflated) return std::nullopt;
  const std::size_t size = deflated->info.size;
  if (capacity < size) {
    buffer.reset();
    buffer = std::make_unique_for_overwrite<char[]>(size);
    capacity = size;
  }
  if (!inflateWhole(*deflated, buffer.get(), archive.budget())) return std::nullopt;
  return std::string_view(buffer.get(), size);
}

// Hands the sink bytes already in memory, all at once.
Status copyInto(PartSink& sink, std::string_view bytes) {
  if (Status fault = sink.start(); !fault.ok()) return fault;
  char* buffer = sink.room(bytes.size());
  if (buffer == nullptr) return sink.fault();
  std::memcpy(buffer, bytes.data(), bytes.size());
  return sink.take(bytes.size(), true);
}

// A streamed reading; if it gives up, the entry is read again by readPart(), its bytes read
// again and so counted only once against the archive's bound.
template <class Chunks>
Status readOrAgain(Chunks& chunks, const ZipArchive& archive, std::uint64_t index,
                   PartReading& reading) {
  if (!reading.read(chunks).gaveUp()) return Status();
  archive.budget().refund(chunks.counted());
  return readPart(archive, index, reading.again());
}

}  // namespace

Status readPart(const ZipArchive& archive, std::uint64_t index, PartSink& sink) {
  if (Status fault = sink.start(); !fault.ok()) return fault;
  if (std::optional<DeflatedEntry> deflated = readDeflated(archive, index, kWholeEntryLimit)) {
    Attempt whole = inflateInto(sink, archive, *deflated);
    if (!whole.gaveUp()) return whole.status();
  }
  Result<ZipEntryReader> entry = archive.openEntry(index);
  if (!entry) return entry.status();
  return streamInto(sink, entry.value());
}

Status readPartFast(const ZipArchive& archive, std::uint64_t index, PartReading& reading) {
  if (std::optional<std::string_view> bytes = inflatedEntry(archive, index)) {
    MemoryChunks chunks(*bytes, bytes->size());
    if (!reading.read(chunks).gaveUp()) return Status();
    return copyInto(reading.again(), *bytes);
  }
  if (std::optional<ZipStreamInflater> inflater = ZipStreamInflater::open(archive, index)) {
    SourceChunks<ZipStreamInflater> chunks(std::move(*inflater));
    return readOrAgain(chunks, archive, index, reading);
  }
  Result<ZipEntryReader> entry = archive.openEntry(index);
  if (!entry) return entry.status();
  SourceChunks<ZipEntryReader> chunks(std::move(entry.value()));
  return readOrAgain(chunks, archive, index, reading);
}

}  // namespace sheetgen::xlsx
