// The streaming inflater where ISA-L is not built (Windows): there is never one, and large parts
// are read through libzip's own stream, which gives the same bytes and the same fault texts.
#include "xlsx/zip_stream_inflater.h"

// ISA-L's state, never made here; complete only so that the members' destructors compile.
struct inflate_state {};

namespace sheetgen::xlsx {

ZipStreamInflater::ZipStreamInflater(ZipStreamInflater&&) noexcept = default;
ZipStreamInflater& ZipStreamInflater::operator=(ZipStreamInflater&&) noexcept = default;
ZipStreamInflater::~ZipStreamInflater() = default;

std::optional<ZipStreamInflater> ZipStreamInflater::open(const ZipArchive&, std::uint64_t) {
  return std::nullopt;
}

std::optional<std::size_t> ZipStreamInflater::read(char*, std::size_t) { return std::nullopt; }

}  // namespace sheetgen::xlsx
