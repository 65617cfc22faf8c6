# Installing like any Linux program, and the Debian package.
#
#   cmake --install build [--prefix DIR]    the program in bin, the station
#       template in share/zelt/station, the manual page, the desktop entry and
#       the icons, the licence notices in share/doc/zelt;
#   scripts/build-package                   the Debian package (CPack, DEB).
#
# Also: the source revision that --version shows, and the tests of all this.
include(GNUInstallDirs)

set(ZELT_INSTALL_SOURCES ${CMAKE_SOURCE_DIR}/data/install)
set(ZELT_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

# --- The source revision, looked up at every build (the header changes only
# when the revision does).
set(ZELT_REVISION "" CACHE STRING "Source revision shown by --version (empty: from git)")
add_custom_target(zelt_revision
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
          -DOUTPUT=${ZELT_GENERATED_DIR}/zelt_revision.h "-DZELT_REVISION=${ZELT_REVISION}"
          -P ${CMAKE_SOURCE_DIR}/cmake/revision.cmake
  BYPRODUCTS ${ZELT_GENERATED_DIR}/zelt_revision.h
  VERBATIM)
add_dependencies(zeltfront zelt_revision)

# --- Where the program finds the station template: share/zelt/station beside
# its bin folder wherever the tree is installed (a temporary prefix, /usr,
# /usr/local), else the bundled station directory of this source tree.
file(RELATIVE_PATH ZELT_TEMPLATE_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/zelt/station)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/frontend/StationDir.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS ZELT_TEMPLATE_FROM_BIN="${ZELT_TEMPLATE_FROM_BIN}"
                      ZELT_SOURCE_TEMPLATE="${CMAKE_SOURCE_DIR}/data/station")

# --- The manual page, with the version filled in and compressed as Debian's
# manual pages are.
configure_file(${ZELT_INSTALL_SOURCES}/zelt.1.in ${CMAKE_BINARY_DIR}/man/zelt.1 @ONLY)
find_program(GZIP_EXECUTABLE gzip)
if(GZIP_EXECUTABLE)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/zelt.1.gz
    COMMAND ${GZIP_EXECUTABLE} -9 -n -f -k ${CMAKE_BINARY_DIR}/man/zelt.1
    DEPENDS ${CMAKE_BINARY_DIR}/man/zelt.1
    COMMENT "Compressing the manual page"
    VERBATIM)
  set(ZELT_MANPAGE ${CMAKE_BINARY_DIR}/man/zelt.1.gz)
else()
  set(ZELT_MANPAGE ${CMAKE_BINARY_DIR}/man/zelt.1)
endif()
# Everything the install rules take from the build: `cmake --build B --target
# zelt-install-parts` builds just that (scripts/build-package does).
add_custom_target(zelt-install-parts ALL DEPENDS ${ZELT_MANPAGE})
add_dependencies(zelt-install-parts zelt)

# --- The install rules.
install(TARGETS zelt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The template is the bundled station directory without its settings file: a
# station made from it starts with the first-run set-up (callsign, TNC port).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/station/
  DESTINATION ${CMAKE_INSTALL_DATADIR}/zelt/station
  PATTERN ".keep" EXCLUDE
  PATTERN "CFIG*" EXCLUDE)
install(FILES ${ZELT_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${ZELT_INSTALL_SOURCES}/zelt.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZELT_INSTALL_SOURCES}/icons/zelt.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 32 48 64 128 256)
  install(FILES ${ZELT_INSTALL_SOURCES}/icons/zelt-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME zelt.png)
endforeach()
install(FILES ${ZELT_INSTALL_SOURCES}/copyright ${CMAKE_SOURCE_DIR}/README.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- The Debian package. Its dependencies come from the libraries the program
# links (dpkg-shlibdeps): the SDL2 runtime, libpng, the C and C++ libraries.
set(ZELT_PACKAGE_MAINTAINER "ZELT developers <zelt@example.org>"
  CACHE STRING "Maintainer named in the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ZELT developers")
set(CPACK_PACKAGE_CONTACT "${ZELT_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "position-reporting station for amateur packet radio")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The long description (CPack puts the summary line before it and indents it).
set(CPACK_PACKAGE_DESCRIPTION
"ZELT drives a terminal node controller (TNC) on a serial port, decodes the
position, status, message, object, weather and telemetry reports it hears,
and shows the stations on vector maps and text pages of a 640 x 350,
16-colour screen. It sends its own position and status, exchanges messages
with acknowledgement, follows a GPS and a weather station, and can run by
itself from a demonstration script.

Each user's station lives in ~/.local/share/zelt, made on first start from
the template in /usr/share/zelt/station; zelt --init DIR makes another.")
include(CPack)

# --- Tests: the installed tree and the package.
add_test(NAME install_tree
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/install/test_install.py
    --zelt $<TARGET_FILE:zelt> --source ${CMAKE_SOURCE_DIR} --build ${CMAKE_BINARY_DIR}
    --cmake ${CMAKE_COMMAND})
add_test(NAME install_package
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/install/test_package.py
    --zelt $<TARGET_FILE:zelt> --source ${CMAKE_SOURCE_DIR} --build ${CMAKE_BINARY_DIR}
    --cpack ${CMAKE_CPACK_COMMAND})
set_tests_properties(install_tree install_package PROPERTIES TIMEOUT 600)
