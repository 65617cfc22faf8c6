# The text fonts: the console PSF fonts converted at build time into a C++
# source, so the program carries its own fonts.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(ZELT_FONT_DIR "/usr/share/consolefonts" CACHE PATH "Folder of the console PSF fonts")
set(ZELT_FONT14 "${ZELT_FONT_DIR}/Uni2-VGA14.psf.gz")
set(ZELT_FONT8 "${ZELT_FONT_DIR}/Uni2-VGA8.psf.gz")
foreach(font ${ZELT_FONT14} ${ZELT_FONT8})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "Font ${font} not found: install console-setup-linux (scripts/install-deps)")
  endif()
endforeach()

set(ZELT_FONT_OUT ${CMAKE_BINARY_DIR}/generated)
add_custom_command(
  OUTPUT ${ZELT_FONT_OUT}/DisplayFont.h ${ZELT_FONT_OUT}/DisplayFont.cpp
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/psf2cpp/psf2cpp.py
          ${ZELT_FONT14} ${ZELT_FONT8} ${ZELT_FONT_OUT}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/psf2cpp/psf2cpp.py ${ZELT_FONT14} ${ZELT_FONT8}
  COMMENT "Converting the console fonts to DisplayFont.cpp"
  VERBATIM)
set(ZELT_GENERATED_SOURCES ${ZELT_FONT_OUT}/DisplayFont.h ${ZELT_FONT_OUT}/DisplayFont.cpp)
