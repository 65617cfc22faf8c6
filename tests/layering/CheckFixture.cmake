# Runs the include check over the small tree in fixture/ and compares what it
# reports with fixture/expected.txt: every include that breaks the rule, named
# by file and line, and nothing that keeps it.
#   cmake -DPYTHON=... -DCHECKER=... -DFIXTURE=... -P CheckFixture.cmake
execute_process(
  COMMAND ${PYTHON} ${CHECKER} --root ${FIXTURE}
  OUTPUT_VARIABLE reported
  RESULT_VARIABLE status)
file(READ ${FIXTURE}/expected.txt expected)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "the include check exited with ${status} on the fixture, not 1")
endif()
if(NOT reported STREQUAL expected)
  message(FATAL_ERROR "the include check reported\n${reported}\ninstead of\n${expected}")
endif()
