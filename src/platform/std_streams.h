// Standard output and standard error as byte streams.
#pragma once

namespace sheetgen::platform {

// Makes standard output and standard error carry exactly the bytes written to them: on Windows
// the C runtime's text mode would write "\r\n" for every "\n". Call before the first output.
void useBinaryStdStreams();

}  // namespace sheetgen::platform
