# The libraries of a Windows build, as static libraries built by scripts/windows-deps under
# SHEETGEN_WINDOWS_DEPS (zlib from Debian's libz-mingw-w64-dev), under the target names the Linux
# build gets from pkg-config. ISA-L is not built for Windows: PkgConfig::LIBISAL is empty, and
# large parts are read through libzip's stream instead (src/xlsx/windows).
set(SHEETGEN_WINDOWS_DEPS "${PROJECT_SOURCE_DIR}/build/windows-deps/prefix" CACHE PATH
    "Prefix of the libraries built by scripts/windows-deps")

function(sheetgen_static_library target library)
  set(file "${SHEETGEN_WINDOWS_DEPS}/lib/${library}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is missing: run scripts/windows-deps first")
  endif()
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${file}"
                        INTERFACE_INCLUDE_DIRECTORIES "${SHEETGEN_WINDOWS_DEPS}/include")
endfunction()

sheetgen_static_library(PkgConfig::LIBDEFLATE libdeflate.a)
sheetgen_static_library(EXPAT::EXPAT libexpat.a)
# expat.h declares its functions as DLL imports unless told that the library is static.
set_property(TARGET EXPAT::EXPAT APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS XML_STATIC)

set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
sheetgen_static_library(PkgConfig::LIBZIP libzip.a)
# libzip's random numbers come from advapi32.
set_property(TARGET PkgConfig::LIBZIP APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB advapi32)
set_property(TARGET PkgConfig::LIBZIP APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS ZIP_STATIC)

add_library(PkgConfig::LIBISAL INTERFACE IMPORTED GLOBAL)

# Nothing but system DLLs at run time: the C and C++ runtimes and winpthreads linked in.
add_link_options(-static -static-libgcc -static-libstdc++)
