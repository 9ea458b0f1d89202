# The dump tool's parts beside its main: the command line, the JSON form and the text form.
target_sources(sheetdump PRIVATE
  ${PROJECT_SOURCE_DIR}/tools/sheetdump_args.cpp
  ${PROJECT_SOURCE_DIR}/tools/json_dump.cpp
  ${PROJECT_SOURCE_DIR}/tools/text_dump.cpp)
