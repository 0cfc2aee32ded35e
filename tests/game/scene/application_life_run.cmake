# The application's life seen through the program: a won level's diamonds reach the store at
# once; a run ended by SIGTERM in the middle of play quits as a quit (ApplicationQuit, then
# every service's Postprocess, exit code 0), each service created once; and the next run finds
# the save as it was. Level 1-1 of a copy of the assets is two blocks straight above the paddle.
#   -DPROGRAM=... -DASSETS=... -DWIN_SCRIPT=... -DCHECK_SCRIPT=... -DWORK=...
file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/two_block_levels.cmake)
copy_assets_with_two_block_levels(${ASSETS} ${WORK} W1_L01)

set(run ${PROGRAM} --headless --assets ${WORK}/assets --data-dir ${WORK}/data)
function(check result out err what)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${out}\n${err}")
  endif()
endfunction()

execute_process(COMMAND ${run} --level 1-1 --script ${WIN_SCRIPT}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
check("${result}" "${out}" "${err}" "winning 1-1")

# Level 1-2 (a shipped one) in play, then SIGTERM: the shell reports the program's own exit code.
execute_process(COMMAND sh -c "\"$0\" \"$@\" & pid=$!; sleep 2; kill -TERM $pid; wait $pid"
    ${run} --level 1-2
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
check("${result}" "${out}" "${err}" "a run ended by SIGTERM")
set(log "${out}${err}")
string(FIND "${log}" "[info] [Application]: quit" quitAt)
if(quitAt EQUAL -1)
  message(FATAL_ERROR "SIGTERM did not quit the application:\n${log}")
endif()
foreach(service SaveService MatchService GameStoreService EventService AdService AnalyticsService
    NotificationsService LocalizationService UIStateService)
  string(REGEX MATCHALL "\\[ServiceProvider\\]: ${service} created" created "${log}")
  list(LENGTH created count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${service} created ${count} times:\n${log}")
  endif()
  string(FIND "${log}" "[ServiceProvider]: ${service} Postprocess" at)
  if(at LESS quitAt)
    message(FATAL_ERROR "${service} had no Postprocess after the quit:\n${log}")
  endif()
endforeach()

# The diamonds of the won level (three stars, 4 each) are still there.
execute_process(COMMAND ${run} --level 1-2 --script ${CHECK_SCRIPT}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
check("${result}" "${out}" "${err}" "reading the save back")
