# The program records a scripted match (--record) and plays it back (--replay) in another data
# folder to the same last frame; a replay cut short, or given with a script, is refused with
# exit code 2 and a line naming what is wrong.
set(dir ${WORK}/record-and-replay)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
include(${CMAKE_CURRENT_LIST_DIR}/record_then_replay.cmake)
record_then_replay(${dir} match --level 1-1 --seed 3 --script ${SCRIPT})

# Cut after its first input: no end line.
file(STRINGS ${dir}/match.replay lines)
list(FIND lines "steps fixed" steps)
math(EXPR keep "${steps} + 2")
list(SUBLIST lines 0 ${keep} head)
list(JOIN head "\n" text)
file(WRITE ${dir}/cut.replay "${text}\n")
math(EXPR last "${keep}")
foreach(case "--replay;${dir}/cut.replay|cut.replay:${last}: the replay has no \"end\" line"
    "--replay;${dir}/match.replay;--script;${SCRIPT}|option --replay can't be used with --script"
    "--replay;${dir}|the replay is not a regular file")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts -1 expected)
  list(REMOVE_AT parts -1)
  execute_process(COMMAND ${PROGRAM} --headless --data-dir ${dir}/refused ${parts}
    RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT result EQUAL 2)
    message(FATAL_ERROR "'${parts}' exited with ${result}, expected 2:\n${err}")
  endif()
  string(FIND "${err}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "'${parts}' does not say '${expected}':\n${err}")
  endif()
endforeach()
