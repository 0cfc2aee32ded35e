# A wrong option ends the program with exit code 2, the reason and the usage.
# Sizes too large for any screen (or for an int), negative or not numbers at all are refused
# before any window or buffer is made.
foreach(arguments "--frames;0" "--size;12" "--size;99999999999999999999x960" "--size;100000x100000"
    "--size;-540x-960" "--size;540x-1" "--size;0x0" "--size;0x1e9" "--unknown" "--seed;x"
    "--assets;/nonexistent/vellomar")
  execute_process(COMMAND ${PROGRAM} ${arguments} --headless RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT result EQUAL 2)
    message(FATAL_ERROR "'${arguments}' exited with ${result}, expected 2:\n${err}")
  endif()
  list(GET arguments 0 option)
  string(FIND "${err}" "${option}" mentioned)
  if(mentioned EQUAL -1)
    message(FATAL_ERROR "'${arguments}' did not name ${option}:\n${err}")
  endif()
endforeach()
execute_process(COMMAND ${PROGRAM} --frames 0 RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_QUIET)
string(FIND "${err}" "Usage:" usage)
if(usage EQUAL -1)
  message(FATAL_ERROR "no usage after a wrong option:\n${err}")
endif()
