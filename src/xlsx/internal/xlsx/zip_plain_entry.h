// Whether an entry is plainly deflated: what the fast inflaters need to read it themselves
// instead of through libzip.
#pragma once

#include <zip.h>

#include <cstdint>

#include "xlsx/zip_archive.h"

namespace sheetgen::xlsx {

// Deflate cannot inflate one byte to more than about 1032; a size declared beyond that is a lie
// that the streaming reader reports, and no buffer is sized from it.
inline constexpr zip_uint64_t kMaxDeflateRatio = 1040;

// Deflated, not encrypted, with sizes and checksum declared, the inflated size within `limit`
// and within what the compressed size can give.
inline bool plainDeflated(const zip_stat_t& st, std::uint64_t limit) {
  constexpr zip_uint64_t kNeeded = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD |
                                   ZIP_STAT_CRC | ZIP_STAT_ENCRYPTION_METHOD;
  return (st.valid & kNeeded) == kNeeded && st.comp_method == ZIP_CM_DEFLATE &&
         st.encryption_method == ZIP_EM_NONE && st.size <= limit && st.size <= kMaxPartSize &&
         st.comp_size <= limit && st.size > 0 && st.size / kMaxDeflateRatio <= st.comp_size;
}

}  // namespace sheetgen::xlsx
