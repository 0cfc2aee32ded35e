# cmake -DPROGRAM=<vellomar> -DOUTPUT=<vellomar.6> -DVERSION=<x.y> -P make_man_page.cmake
# Writes the manual page from the program's own --help text, so the two never disagree: the
# "Usage:" line is the synopsis, the indented "--option  text" lines are the options, "Keys:"
# is a section, and the lines under "Environment:" are the environment.
cmake_minimum_required(VERSION 3.20)
foreach(var PROGRAM OUTPUT VERSION)
  if(NOT ${var})
    message(FATAL_ERROR "usage: cmake -DPROGRAM=... -DOUTPUT=... -DVERSION=... -P make_man_page.cmake")
  endif()
endforeach()

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${result})")
endif()

# roff: a backslash is "\e", a minus is "\-", and a line may not start with '.' or '\''.
function(roff text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE ";" "\\;" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(synopsis "")
set(options "")
set(keys "")
set(environment "")
set(section "options")
foreach(line IN LISTS lines)
  if(line MATCHES "^Usage: ([^ ]+) (.*)$")
    roff("${CMAKE_MATCH_2}" rest)
    set(synopsis ".B ${CMAKE_MATCH_1}\n${rest}\n")
  elseif(line MATCHES "^Keys: (.*)$")
    roff("${CMAKE_MATCH_1}" text)
    set(keys "${text}\n")
  elseif(line MATCHES "^Environment:")
    set(section "environment")
  elseif(line MATCHES "^  ([^ ].*[^ ]|[^ ])   *([^ ].*)$")
    # "  --name ARG   what it does": the term in bold, its argument in italics.
    set(term "${CMAKE_MATCH_1}")
    roff("${CMAKE_MATCH_2}" text)
    if(term MATCHES "^([^ ]+) (.+)$")
      roff("${CMAKE_MATCH_1}" name)
      roff("${CMAKE_MATCH_2}" argument)
      set(entry ".TP\n.BI \"${name} \" \"${argument}\"\n${text}\n")
    else()
      roff("${term}" name)
      set(entry ".TP\n.B ${name}\n${text}\n")
    endif()
    string(APPEND ${section} "${entry}")
  elseif(line MATCHES "^    *([^ ].*)$")
    # A continued description.
    roff("${CMAKE_MATCH_1}" text)
    string(APPEND ${section} "${text}\n")
  elseif(NOT line STREQUAL "")
    message(FATAL_ERROR "make_man_page: a line of --help it cannot place: \"${line}\"")
  endif()
endforeach()
if(synopsis STREQUAL "" OR options STREQUAL "")
  message(FATAL_ERROR "make_man_page: --help has no usage line or no options")
endif()

file(WRITE ${OUTPUT} ".TH VELLOMAR 6 \"\" \"Vellomar ${VERSION}\" \"Games\"
.SH NAME
vellomar \\- portrait brick\\-breaker game
.SH SYNOPSIS
${synopsis}.SH DESCRIPTION
Drag to aim the ball on the paddle, release to launch it, then drag to move the paddle and keep
the balls in play. Break every block of a level's grid for a gold medal; explosive blocks clear
their row, column or square and set each other off. The same program also runs without a window
(\\fB\\-\\-headless\\fR): fixed time step, seeded randomness, deterministic, for tests and scripts.
.SH OPTIONS
${options}.SH KEYS
${keys}.SH ENVIRONMENT
${environment}.SH FILES
The data folder holds the player's progress (\\fIprefs.sqlite3\\fR), the log of the latest runs
(\\fIvellomar.log\\fR), the analytics events (\\fIanalytics.jsonl\\fR) and the scheduled reminders
(\\fInotifications.json\\fR). The game's assets are in \\fI../share/vellomar\\fR beside the program.
")
