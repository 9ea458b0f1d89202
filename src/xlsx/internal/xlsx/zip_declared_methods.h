// The compression methods an archive's central directory declares, read from the raw bytes. Only
// used to word libzip's refusal of a whole archive: libzip refuses an archive outright when an
// entry declares WinZip's AES method (99) without the header that method needs, and such a part
// is reported like any other part whose method is not supported.
#pragma once

#include <cstdint>

namespace sheetgen::xlsx {

// WinZip's AES encryption, written as a compression method.
inline constexpr std::uint16_t kAesMethod = 99;

// Whether an entry of the central directory of the archive open at `fd`, fileSize bytes long,
// declares `method`.
// False when the directory cannot be found or read plainly (zip64 included).
bool centralDirectoryDeclares(int fd, std::uint64_t fileSize, std::uint16_t method);

}  // namespace sheetgen::xlsx
