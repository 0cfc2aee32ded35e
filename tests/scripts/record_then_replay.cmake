# record_then_replay(DIR NAME ARGS...): runs the program with ARGS, recording to DIR/NAME.replay,
# then plays the file back alone in a fresh data folder (DIR/recorded and DIR/replayed), and
# fails unless both runs end on the same last frame.
function(record_then_replay dir name)
  execute_process(COMMAND ${PROGRAM} --headless ${ARGN} --data-dir ${dir}/recorded
      --record ${dir}/${name}.replay --screenshot ${dir}/recorded.png
    RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the recorded run failed with ${result}:\n${err}")
  endif()
  # Nothing on the command line but the replay: its level, seed and size come from the file.
  execute_process(COMMAND ${PROGRAM} --headless --data-dir ${dir}/replayed --replay ${dir}/${name}.replay
      --screenshot ${dir}/replayed.png
    RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the replay failed with ${result}:\n${err}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${dir}/recorded.png ${dir}/replayed.png
    RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "the replay's last frame differs from the recorded run's")
  endif()
endfunction()
