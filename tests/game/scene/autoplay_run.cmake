# The program with its bot, headless, from a fresh data folder: it plays level after level and
# leaves their results in the save; the same seed plays the same run; the next start of the game
# reads the results back from the save.
#   -DPROGRAM=... -DWORK=...
file(REMOVE_RECURSE ${WORK})

# Runs the program headless with data in WORK/<data>; sets `events`, the run's analytics events
# without their wall-clock times.
function(run data)
  execute_process(COMMAND ${PROGRAM} --headless --data-dir ${WORK}/${data} ${ARGN}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "run ${ARGN} failed (${result}):\n${out}\n${err}")
  endif()
  file(READ ${WORK}/${data}/analytics.jsonl text)
  string(REGEX REPLACE ",\"time\":\"[^\"]*\"" "" text "${text}")
  set(events "${text}" PARENT_SCOPE)
endfunction()

function(expect text)
  string(FIND "${events}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected ${text} among the analytics events:\n${events}")
  endif()
endfunction()

set(bot --autoplay --seed 5 --frames 4000)
run(first --level 1-1 ${bot})
expect("{\"name\":\"levelCompleted\",\"parameters\":{\"levelIndex\":0,\"worldIndex\":0}}")
expect("{\"name\":\"levelCompleted\",\"parameters\":{\"levelIndex\":1,\"worldIndex\":0}}")
set(first "${events}")
# The last level the bot started, where the run stopped.
string(REGEX MATCHALL "levelStarted\",\"parameters\":{[^}]*}" started "${first}")
list(GET started -1 last)

run(again --level 1-1 ${bot})
if(NOT events STREQUAL first)
  message(FATAL_ERROR "the same seed played another run:\n${first}\n---\n${events}")
endif()

# Started again without a level: past the splash, Play on the menu starts the first level the save
# holds no medal for, the one the bot was playing when the run stopped.
file(REMOVE ${WORK}/first/analytics.jsonl)
run(first --autoplay --seed 5 --frames 600)
string(REGEX MATCHALL "levelStarted\",\"parameters\":{[^}]*}" restarted "${events}")
if(NOT restarted)
  message(FATAL_ERROR "no level started from the menu:\n${events}")
endif()
list(GET restarted 0 restarted)
if(NOT restarted STREQUAL last)
  message(FATAL_ERROR "the save's results were not read back: started ${restarted}, expected ${last}")
endif()
