// Reads the bytes of one part from the source that reads it fastest, and falls back: a plainly
// deflated part of up to 32 MiB is inflated in one piece (libdeflate), a larger one streamed
// (ISA-L), anything else, and anything those meet that is out of the ordinary, read through
// libzip's stream, whose fault texts are the reader's. What reads the bytes (the XML layer) is
// given them as a PartSink (the whole part) or as PartChunks (a reading that may give up).
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/attempt.h"
#include "common/status.h"
#include "xlsx/part_chunks.h"
#include "xlsx/zip_archive.h"

namespace sheetgen::xlsx {

// Takes a part's bytes from its start to its end, in buffers it lends.
class PartSink {
 public:
  virtual ~PartSink() = default;
  // Called once, before anything else; a fault ends the reading with it.
  virtual Status start() = 0;
  // Room for the next `size` bytes; null when it cannot be had, and then fault() says why.
  virtual char* room(std::size_t size) = 0;
  // Takes the `size` bytes just written into room(); `last` ends the part.
  virtual Status take(std::size_t size, bool last) = 0;
  virtual Status fault() const = 0;
};

// A fast reading of a part, which may give up, and the sink that then reads it all again.
class PartReading {
 public:
  virtual ~PartReading() = default;
  // Reads the part from its start. Done, or given up: then nothing it said of the part holds.
  virtual Attempt read(PartChunks& chunks) = 0;
  // Where the part goes when read() gave up: put back as before read(), it takes the part again
  // from its start. REQUIRES: read() gave up. The sink must remain live while this object is.
  virtual PartSink& again() = 0;
};

// Reads the part at `index` into `sink`: inflated in one piece straight into the sink's room, or
// through libzip's stream 256 KiB at a time. The outcome is the sink's or libzip's first fault.
// *archive must remain live during the call.
Status readPart(const ZipArchive& archive, std::uint64_t index, PartSink& sink);

// Reads the part at `index` with `reading`: the whole part inflated in memory, or streamed by
// the fast inflater, or by libzip. When `reading` gives up, the bytes its source counted against
// the archive's bound are taken back, and the part goes to reading.again() as readPart() reads
// it (from memory when it was there). *archive must remain live during the call.
Status readPartFast(const ZipArchive& archive, std::uint64_t index, PartReading& reading);

}  // namespace sheetgen::xlsx
