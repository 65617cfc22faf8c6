# Writes zelt_revision.h with the source revision the program is built from:
# the commit (12 hex digits), with "-modified" when tracked files differ from
# it; ZELT_REVISION given to the build wins (a build from an unpacked source
# archive has no repository). The header is rewritten only when the revision
# changed, so an unchanged revision rebuilds nothing.
#   cmake -DSOURCE_DIR=... -DOUTPUT=... [-DZELT_REVISION=...] -P revision.cmake
set(revision "${ZELT_REVISION}")
if(revision STREQUAL "")
  find_program(GIT_EXECUTABLE git)
  if(GIT_EXECUTABLE)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
      OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE status ERROR_QUIET)
    if(status EQUAL 0)
      execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} status --porcelain --untracked-files=no
        OUTPUT_VARIABLE changes RESULT_VARIABLE status ERROR_QUIET)
      if(status EQUAL 0 AND NOT changes STREQUAL "")
        string(APPEND revision "-modified")
      endif()
    else()
      set(revision "")
    endif()
  endif()
endif()
if(revision STREQUAL "")
  set(revision "unknown")
endif()
set(content "// Written by the build (cmake/revision.cmake).\n#define ZELT_REVISION \"${revision}\"\n")
set(old "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL content)
  file(WRITE ${OUTPUT} "${content}")
endif()
