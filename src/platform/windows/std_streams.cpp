/*
 * Switches the C runtime's stdout and stderr to binary mode, so that newline bytes pass unchanged.
 */
#include "platform/std_streams.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace sheetgen::platform {

void useBinaryStdStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace sheetgen::platform
