# Analytics of real headless matches, read back from analytics.jsonl in the data folder: a level
# started twice sends "levelStarted" twice; a level lost sends nothing and, started again, no
# "levelStarted"; a first medal sends "levelCompleted" once, the same level won again nothing;
# a level won after a loss sends it. Levels 1-1 and 1-2 of a copy of the assets are made of two
# blocks straight above the paddle, so a script can win (or lose) them.
#   -DPROGRAM=... -DASSETS=... -DSCRIPTS=... -DWORK=...
file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/two_block_levels.cmake)
copy_assets_with_two_block_levels(${ASSETS} ${WORK} W1_L01 W1_L02)

# Runs a script on level LEVEL with the one data folder of this test.
function(play level script)
  execute_process(COMMAND ${PROGRAM} --headless --assets ${WORK}/assets --data-dir ${WORK}/data
      --level ${level} --script ${SCRIPTS}/${script}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${script} on ${level} failed (${result}):\n${out}\n${err}")
  endif()
endfunction()

# The events written since the last call, as "name worldIndex-levelIndex" (or the rating).
set(seen 0)
function(events_since out)
  set(events "")
  if(EXISTS ${WORK}/data/analytics.jsonl)
    file(STRINGS ${WORK}/data/analytics.jsonl lines)
  else()
    set(lines "")
  endif()
  list(LENGTH lines count)
  if(count GREATER seen)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${seen} ${last})
      list(GET lines ${i} line)
      string(JSON name GET "${line}" name)
      string(JSON time GET "${line}" time)
      if(NOT time MATCHES "^[0-9]+-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9]Z$")
        message(FATAL_ERROR "an event without its UTC time: ${line}")
      endif()
      string(JSON world GET "${line}" parameters worldIndex)
      string(JSON level GET "${line}" parameters levelIndex)
      list(APPEND events "${name} ${world}-${level}")
    endforeach()
  endif()
  set(seen ${count} PARENT_SCOPE)
  set(${out} "${events}" PARENT_SCOPE)
endfunction()

function(expect_events step)
  events_since(events)
  set(seen ${seen} PARENT_SCOPE)
  if(NOT "${events}" STREQUAL "${ARGN}")
    message(FATAL_ERROR "${step}: sent [${events}], expected [${ARGN}]")
  endif()
endfunction()

play(1-3 reload_level.script)
expect_events("a never-played level started twice" "levelStarted 0-2" "levelStarted 0-2")

play(1-1 win_straight_up.script)
expect_events("a first medal" "levelStarted 0-0" "levelCompleted 0-0")

play(1-1 win_straight_up.script)
expect_events("a level won again" "")

play(1-2 lose_then_win.script)
expect_events("a level lost, started again and won" "levelStarted 0-1" "levelCompleted 0-1")
file(REMOVE_RECURSE ${WORK})
