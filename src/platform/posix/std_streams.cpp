#include "platform/std_streams.h"

namespace sheetgen::platform {

// POSIX streams carry bytes as they are.
void useBinaryStdStreams() {}

}  // namespace sheetgen::platform
