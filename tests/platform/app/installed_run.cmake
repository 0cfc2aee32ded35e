# Installs the build into a fresh prefix and runs the installed program headless: it must
# find its assets in <prefix>/share/vellomar, not in the source tree.
#   -DBUILD_DIR=... -DPREFIX=...
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed (${result}):\n${err}")
endif()
# The sounds are made in the build tree and installed with the other assets.
foreach(file bin/vellomar bin/vellomar-save share/vellomar/config/GlobalConfig.json share/vellomar/sounds/click.wav)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "install did not make ${PREFIX}/${file}")
  endif()
endforeach()
execute_process(COMMAND ${PREFIX}/bin/vellomar --headless --frames 5 --screenshot ${PREFIX}/shot.png
  RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_VARIABLE out TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "installed program failed (${result}):\n${out}\n${err}")
endif()
string(FIND "${out}${err}" "Assets from ${PREFIX}/share/vellomar" found)
if(found EQUAL -1)
  message(FATAL_ERROR "installed program did not use its own assets:\n${out}\n${err}")
endif()
string(FIND "${out}${err}" "[error]" found)
if(NOT found EQUAL -1)
  message(FATAL_ERROR "installed program logged an error:\n${out}\n${err}")
endif()
if(NOT EXISTS ${PREFIX}/shot.png)
  message(FATAL_ERROR "installed program wrote no screenshot")
endif()
# The save inspector is installed beside the game and reads the save it just wrote (the
# test's data folder).
execute_process(COMMAND ${PREFIX}/bin/vellomar-save show
  RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_VARIABLE out TIMEOUT 60)
string(FIND "${out}" "\"PowerUpMultipleQuantity\"" found)
string(FIND "${err}" "no save" fresh)
if(NOT result EQUAL 0 OR found EQUAL -1 OR NOT fresh EQUAL -1)
  message(FATAL_ERROR "installed vellomar-save failed (${result}):\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${PREFIX})
