# Installation and the Debian package: the three programs, their manual pages, the README and the
# documents it links to. `cmake --install BUILD [--prefix DIR]`; scripts/package makes the .deb.
include(GNUInstallDirs)

install(TARGETS sheetgen sheetdump sheetcheck RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/man/sheetgen.1 ${PROJECT_SOURCE_DIR}/docs/man/sheetdump.1
              ${PROJECT_SOURCE_DIR}/docs/man/sheetcheck.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
        FILES_MATCHING PATTERN "*.md" PATTERN "man" EXCLUDE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sheetgen)
set(CPACK_PACKAGE_VENDOR "sheetgen developers")
set(CPACK_PACKAGE_CONTACT "sheetgen developers <sheetgen@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Go code generator for spreadsheet configuration tables (.xlsx to objs.go)")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
