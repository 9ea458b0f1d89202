// Structure-aware fuzzing: each input is a zip archive, and the mutator unpacks it, mutates the
// bytes of one entry (usually an XML part) and packs it again, so that mutations reach the XML
// parsers instead of dying in the zip layer. Inputs that are not archives get byte mutations.
// Built with SHEETGEN_FUZZ_CHECK (check_fuzzer), each input is also read as sheetcheck reads a
// workbook: the styles part, the date system and every cell judged.
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "input_file.h"
#ifdef SHEETGEN_FUZZ_CHECK
#include "check_walk.h"
#endif
#include "support/zip_writer.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using sheetgen::testing::ZipEntry;

constexpr std::size_t kMaxUnpacked = 1 << 20;

std::optional<std::string> readEntry(zip_t* archive, zip_uint64_t index) {
  zip_file_t* file = zip_fopen_index(archive, index, 0);
  if (file == nullptr) return std::nullopt;
  std::string data;
  char buffer[16384];
  zip_int64_t got = 0;
  while ((got = zip_fread(file, buffer, sizeof buffer)) > 0) {
    data.append(buffer, static_cast<std::size_t>(got));
    if (data.size() > kMaxUnpacked) break;
  }
  zip_fclose(file);
  if (got < 0 || data.size() > kMaxUnpacked) return std::nullopt;
  return data;
}

// The entries of a well-formed archive, or nothing.
std::optional<std::vector<ZipEntry>> unpack(const std::uint8_t* data, std::size_t size) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
  if (source == nullptr) return std::nullopt;
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (archive == nullptr) {
    zip_source_free(source);
    return std::nullopt;
  }
  std::optional<std::vector<ZipEntry>> entries(std::in_place);
  zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count && entries; ++i) {
    zip_stat_t st;
    const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    std::optional<std::string> bytes = readEntry(archive, static_cast<zip_uint64_t>(i));
    if (name == nullptr || !bytes || zip_stat_index(archive, i, 0, &st) != 0) {
      entries.reset();
      break;
    }
    std::uint16_t method = st.comp_method == ZIP_CM_STORE ? 0 : 8;
    entries->push_back(ZipEntry{name, std::move(*bytes), method, false});
  }
  zip_discard(archive);
  if (entries && entries->empty()) entries.reset();
  return entries;
}

void mutateEntry(ZipEntry& entry, std::size_t room) {
  std::size_t size = entry.data.size();
  entry.data.resize(size + room + 1);
  std::size_t next =
      LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(entry.data.data()), size, size + room);
  entry.data.resize(next);
}

// One structural change to the entry list, or a change to one entry's bytes.
void mutateArchive(std::vector<ZipEntry>& entries, std::minstd_rand& random, std::size_t room) {
  std::size_t pick = random() % entries.size();
  switch (random() % 16) {
    case 0:
      entries[pick].method = entries[pick].method == 0 ? 8 : 0;
      return;
    case 1:
      if (entries.size() > 1) entries.erase(entries.begin() + static_cast<long>(pick));
      return;
    case 2:
      entries.push_back(entries[pick]);  // a duplicate name
      return;
    case 3:
      entries[pick].corruptCrc = !entries[pick].corruptCrc;
      return;
    default:
      return mutateEntry(entries[pick], room);
  }
}

std::size_t packedSize(const std::vector<ZipEntry>& entries) {
  std::size_t total = 0;
  for (const ZipEntry& entry : entries) total += entry.data.size() + 2 * entry.name.size() + 100;
  return total;
}

std::optional<std::string> pack(const std::vector<ZipEntry>& entries) {
  try {
    return sheetgen::testing::buildZip(entries);
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
  std::minstd_rand random(seed);
  std::optional<std::vector<ZipEntry>> entries = unpack(data, size);
  if (!entries || random() % 16 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  std::size_t used = packedSize(*entries);
  std::size_t room = used < maxSize ? std::min<std::size_t>(maxSize - used, 4096) : 0;
  mutateArchive(*entries, random, room);
  std::optional<std::string> packed = pack(*entries);
  if (packed && packed->size() > maxSize) {
    for (ZipEntry& entry : *entries) entry.method = 8;
    packed = pack(*entries);
  }
  if (!packed || packed->size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, packed->data(), packed->size());
  return packed->size();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
#ifdef SHEETGEN_FUZZ_CHECK
  sheetgen::fuzz::openAndJudge(data, size);
#else
  sheetgen::fuzz::openAndWalk(data, size);
#endif
  return 0;
}
