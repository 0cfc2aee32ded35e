# A whole autoplayed run is recorded (--record) and played back (--replay) in another data folder:
# the same last frame and the same save, field for field (read with the save tool).
set(dir ${WORK}/autoplay-replay)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
include(${CMAKE_CURRENT_LIST_DIR}/record_then_replay.cmake)
record_then_replay(${dir} autoplay --autoplay --level 1-1 --seed 7 --frames 2400)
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
