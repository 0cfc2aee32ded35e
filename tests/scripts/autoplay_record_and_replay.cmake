# A whole autoplayed run is recorded (--record) and played back (--replay) in another data folder:
# the same last frame and the same save, field for field (read with the save tool).
set(dir ${WORK}/autoplay-replay)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
execute_process(COMMAND ${PROGRAM} --headless --autoplay --level 1-1 --seed 7 --frames 2400 --data-dir ${dir}/recorded
    --record ${dir}/autoplay.replay --screenshot ${dir}/recorded.png
  RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the recorded run failed with ${result}:\n${err}")
endif()
execute_process(COMMAND ${PROGRAM} --headless --data-dir ${dir}/replayed --replay ${dir}/autoplay.replay
    --screenshot ${dir}/replayed.png
  RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the replay failed with ${result}:\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${dir}/recorded.png ${dir}/replayed.png RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the replay's last frame differs from the recorded run's")
endif()
foreach(run recorded replayed)
  execute_process(COMMAND ${SAVE_TOOL} show --data-dir ${dir}/${run} RESULT_VARIABLE result
    OUTPUT_VARIABLE save_${run} ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the save of the ${run} run could not be read (${result}):\n${err}")
  endif()
endforeach()
if(NOT save_recorded STREQUAL save_replayed)
  message(FATAL_ERROR "the replayed save differs:\n${save_recorded}\n---\n${save_replayed}")
endif()
# The bot did play: the first level has a result.
string(FIND "${save_recorded}" "\"result\": \"WON_" won)
if(won EQUAL -1)
  message(FATAL_ERROR "the autoplayed run won nothing:\n${save_recorded}")
endif()
