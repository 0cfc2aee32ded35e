# Runs PROGRAM headless with SCRIPT (and ARGS, if given); passes only when it exits with EXIT_CODE
# (1 unless given) and its error output names the failure with EXPECTED.
if(NOT DEFINED EXIT_CODE)
  set(EXIT_CODE 1)
endif()
execute_process(COMMAND ${PROGRAM} --headless ${ARGS} --script ${SCRIPT} RESULT_VARIABLE result ERROR_VARIABLE err
  OUTPUT_QUIET)
if(NOT result EQUAL EXIT_CODE)
  message(FATAL_ERROR "exited with ${result}, but the run must fail with ${EXIT_CODE}:\n${err}")
endif()
string(FIND "${err}" "${EXPECTED}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the failure does not name '${EXPECTED}':\n${err}")
endif()
string(FIND "${err}" "not reached" ranOn)
if(NOT ranOn EQUAL -1)
  message(FATAL_ERROR "the script went on after its failure:\n${err}")
endif()
