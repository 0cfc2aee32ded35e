# Runs validate-levels with ARGS (a ;-list) and checks both its exit code (RC) and that its
# output matches OUTPUT: a failure must be both reported as one and say why.
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${PROGRAM} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL RC)
  message(FATAL_ERROR "exit ${rc}, expected ${RC}\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${OUTPUT}")
  message(FATAL_ERROR "output does not match '${OUTPUT}':\n${out}${err}")
endif()
# And the files the run must have written (a |-list), if any.
string(REPLACE "|" ";" files "${FILES}")
foreach(file ${files})
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "the run did not write ${file}")
  endif()
endforeach()
