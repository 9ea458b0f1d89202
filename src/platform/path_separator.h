// The separator with which this system's paths are joined.
#pragma once

namespace sheetgen::platform {

// One backslash on Windows (whose file calls take '/' too), one slash elsewhere.
#ifdef _WIN32
inline constexpr char pathSeparator = '\\';
#else
inline constexpr char pathSeparator = '/';
#endif

}  // namespace sheetgen::platform
