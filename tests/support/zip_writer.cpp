/*
 * Writes a zip archive into a string: each entry's local header and body, then a central directory
 * that repeats those headers with the offsets recorded in the first pass, then the
 * end-of-central-directory record. Bodies are stored as given or raw-deflated through zlib. The
 * entry knobs override the CRC and size so headers can disagree with the data. Every size and
 * offset is cast to 32 bits.
 */
#include "support/zip_writer.h"

#include <zlib.h>

#include <stdexcept>

namespace sheetgen::testing {
namespace {

// Little-endian, low byte first: 0x1234 becomes bytes 0x34 then 0x12; bits above 16 are dropped.
void put16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}

void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

std::string rawDeflate(const std::string& data) {
  z_stream zs{};
  // Window bits of -15 give a raw deflate stream without a zlib header or trailer, which is the
  // form zip method 8 holds.
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  // deflateBound plus a margin leaves room for the whole output, so one Z_FINISH call must reach
  // the stream end; any other result throws.
  std::string out(deflateBound(&zs, data.size()) + 16, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) throw std::runtime_error("deflate failed");
  return out;
}

// What the first pass wrote for an entry, reused by the central directory.
struct Written {
  std::uint32_t offset, crc, compressedSize, size;
};

}  // namespace

std::string buildZip(const std::vector<ZipEntry>& entries) {
  std::string out;
  std::vector<Written> written;
  for (const ZipEntry& e : entries) {
    std::uint32_t crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size())));
    std::uint32_t size = static_cast<std::uint32_t>(e.data.size());
    if (e.inflated) {
      crc = e.inflated->crc;
      size = e.inflated->size;
    }
    // Precedence: `inflated` replaces the computed CRC and size, declaredSize then replaces the
    // size, and corruptCrc flips bits of whichever CRC remains.
    if (e.declaredSize) size = *e.declaredSize;
    if (e.corruptCrc) crc ^= 0xdeadbeef;
    // An entry with `inflated` is already a deflate body and is written as is; any method other
    // than 8 stores the data unchanged.
    std::string body = e.method == 8 && !e.inflated ? rawDeflate(e.data) : e.data;
    written.push_back({static_cast<std::uint32_t>(out.size()), crc,
                       static_cast<std::uint32_t>(body.size()), size});
    put32(out, 0x04034b50);
    put16(out, 20);  // version needed
    put16(out, e.flags);
    put16(out, e.method);
    put16(out, 0);     // time
    put16(out, 0x21);  // date: 1980-01-01
    put32(out, crc);
    put32(out, static_cast<std::uint32_t>(body.size()));
    put32(out, size);
    put16(out, static_cast<std::uint32_t>(e.name.size()));
    put16(out, static_cast<std::uint32_t>(e.extra.size()));
    out += e.name;
    out += e.extra;
    out += body;
  }
  std::uint32_t cdStart = static_cast<std::uint32_t>(out.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ZipEntry& e = entries[i];
    put32(out, 0x02014b50);
    put16(out, 20);  // version made by
    put16(out, 20);  // version needed
    put16(out, e.flags);
    put16(out, e.method);
    put16(out, 0);
    put16(out, 0x21);
    put32(out, written[i].crc);
    put32(out, written[i].compressedSize);
    put32(out, written[i].size);
    put16(out, static_cast<std::uint32_t>(e.name.size()));
    put16(out, static_cast<std::uint32_t>(e.extra.size()));
    put16(out, 0);  // comment
    put16(out, 0);  // disk
    put16(out, 0);  // internal attributes
    put32(out, 0);  // external attributes
    put32(out, written[i].offset);
    out += e.name;
    out += e.extra;
  }
  // The central directory runs from cdStart to the current end, so its size is the difference.
  std::uint32_t cdSize = static_cast<std::uint32_t>(out.size()) - cdStart;
  put32(out, 0x06054b50);
  put16(out, 0);
  put16(out, 0);
  // Entries on this disk and in total: the same count, as the archive is a single disk.
  put16(out, static_cast<std::uint32_t>(entries.size()));
  put16(out, static_cast<std::uint32_t>(entries.size()));
  put32(out, cdSize);
  put32(out, cdStart);
  put16(out, 0);
  return out;
}

}  // namespace sheetgen::testing
