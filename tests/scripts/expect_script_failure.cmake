# Runs PROGRAM headless with SCRIPT; passes only when it exits with 1 and its error output
# names the failed command with EXPECTED.
execute_process(COMMAND ${PROGRAM} --headless --script ${SCRIPT} RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "exited with ${result}, but the script must fail with 1:\n${err}")
endif()
string(FIND "${err}" "${EXPECTED}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the failure does not name '${EXPECTED}':\n${err}")
endif()
string(FIND "${err}" "not reached" ranOn)
if(NOT ranOn EQUAL -1)
  message(FATAL_ERROR "the script went on after its failure:\n${err}")
endif()
