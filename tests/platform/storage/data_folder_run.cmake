# A headless run creates the data folder it is given, with its parents, and the store in it;
# a data folder that cannot be made stops the program with the reason.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${PROGRAM} --headless --frames 2 --data-dir ${WORK}/nested/vellomar
  RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed with ${result}:\n${err}")
endif()
if(NOT EXISTS ${WORK}/nested/vellomar/prefs.sqlite3)
  message(FATAL_ERROR "no prefs.sqlite3 in the data folder:\n${err}")
endif()

file(WRITE ${WORK}/a-file "not a folder")
execute_process(COMMAND ${PROGRAM} --headless --frames 1 --data-dir ${WORK}/a-file
  RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_QUIET)
if(result EQUAL 0)
  message(FATAL_ERROR "the run went on without a data folder")
endif()
string(FIND "${err}" "a-file" named)
if(named EQUAL -1)
  message(FATAL_ERROR "the error does not name the folder:\n${err}")
endif()

# A database file the player cannot write stops the program too (root writes it whatever its
# mode says, so the check needs an ordinary user; the unit tests cover it under root).
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT uid STREQUAL "0")
  file(CHMOD ${WORK}/nested/vellomar/prefs.sqlite3 PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
  execute_process(COMMAND ${PROGRAM} --headless --frames 1 --data-dir ${WORK}/nested/vellomar
    RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_QUIET)
  file(CHMOD ${WORK}/nested/vellomar/prefs.sqlite3 PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  if(result EQUAL 0)
    message(FATAL_ERROR "the run went on with a read-only database")
  endif()
  string(FIND "${err}" "read-only" named)
  if(named EQUAL -1)
    message(FATAL_ERROR "the error does not say the database is read-only:\n${err}")
  endif()
endif()
