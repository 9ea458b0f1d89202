# The platform layer (src/platform): the same headers, one implementation per operating system.
if(WIN32)
  file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/windows/*.cpp)
else()
  file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/posix/*.cpp)
endif()
add_library(sheetgen_platform STATIC ${PLATFORM_SOURCES})
target_include_directories(sheetgen_platform PUBLIC ${PROJECT_SOURCE_DIR}/src)
if(WIN32)
  # CommandLineToArgvW.
  target_link_libraries(sheetgen_platform PRIVATE shell32)
endif()
