# The program's outside services in headless runs: the deep link of --deeplink reaches the
# session callback (a malformed one as an error text), a link carrying a script or a path
# changes nothing but what is reported, and the reminders follow the permission from run to run.
#   -DPROGRAM=... -DWORK=...
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/cwd)

# Runs the program headless for a few frames in WORK/cwd with data in WORK/<data>; sets `log`.
function(run data)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${RUN_ENV} ${PROGRAM} --headless --frames 4
      --data-dir ${WORK}/${data} ${ARGN}
    WORKING_DIRECTORY ${WORK}/cwd RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "run ${ARGN} failed (${result}):\n${out}\n${err}")
  endif()
  set(log "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect text)
  string(FIND "${log}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected \"${text}\" in the run's log:\n${log}")
  endif()
endfunction()

run(links --deeplink "vellomar://level/2?world=1&gift=diamonds%2010")
expect("[info] DeepLinkInitializer: deep link content {\"canonicalUrl\":\"vellomar://level/2?world=1&gift=diamonds%2010\",\"host\":\"level\",\"path\":\"/2\",\"scheme\":\"vellomar\"} properties {\"controlParams\":{\"gift\":\"diamonds 10\",\"world\":\"1\"}}")
file(GLOB_RECURSE before RELATIVE ${WORK} ${WORK}/*)

run(links --deeplink "no link at all")
expect("[error] DeepLinkInitializer: deep link error \"malformed deep link")

# Outside input that names files and commands: it is reported, and nothing of it happens (the
# run logs rotate, nothing else changes).
set(hostile
  "vellomar://x/..%2F..%2Fpwned-path?run=%24(touch%20${WORK}/pwned-run)&also=%60touch%20pwned-tick%60"
  "file://${WORK}/pwned-file"
  "vellomar://x/;touch ${WORK}/pwned-space")
foreach(link ${hostile})
  run(links --deeplink "${link}")
  expect("DeepLinkInitializer: deep link")
endforeach()
expect("malformed deep link")  # the one with a space
file(GLOB_RECURSE after RELATIVE ${WORK} ${WORK}/*)
list(FILTER after EXCLUDE REGEX "-wal$|-shm$|vellomar\\.log")
list(FILTER before EXCLUDE REGEX "-wal$|-shm$|vellomar\\.log")
if(NOT after STREQUAL before)
  message(FATAL_ERROR "deep links changed the files:\nbefore: ${before}\nafter: ${after}")
endif()
file(GLOB_RECURSE pwned ${WORK}/*pwned*)
if(pwned)
  message(FATAL_ERROR "a deep link made files: ${pwned}")
endif()

# Reminders: refused, then granted (five sent), then a later start (the same five moved).
set(RUN_ENV VELLOMAR_NOTIFICATIONS=denied)
run(reminders)
expect("[info] ANP Request Result Denied")
if(EXISTS ${WORK}/reminders/notifications.json)
  message(FATAL_ERROR "a refused permission scheduled reminders")
endif()
set(RUN_ENV VELLOMAR_NOTIFICATIONS=pending:2)
foreach(start 1 2)
  run(reminders)
  expect("[info] ANP Request Permission")
  expect("[info] ANP Request Result Allowed")
  file(READ ${WORK}/reminders/notifications.json records)
  string(REGEX MATCHALL "\"title\": \"Break the bricks with joy!\"" titles "${records}")
  list(LENGTH titles count)
  if(NOT count EQUAL 5 OR NOT records MATCHES "\"nextId\": 6")
    message(FATAL_ERROR "start ${start}: ${count} reminders, expected the same five:\n${records}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
