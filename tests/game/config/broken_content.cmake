# The program refuses to start on broken content: exit code 1 and the file and field at fault.
# Each case copies the assets, breaks one file, and runs the program on the copy.
function(check_refused file from to expected)
  file(REMOVE_RECURSE ${WORK})
  file(COPY ${ASSETS}/ DESTINATION ${WORK})
  file(READ ${WORK}/${file} text)
  string(REPLACE "${from}" "${to}" broken "${text}")
  if(broken STREQUAL text)
    message(FATAL_ERROR "the case for ${file} changed nothing")
  endif()
  file(WRITE ${WORK}/${file} "${broken}")
  execute_process(COMMAND ${PROGRAM} --headless --frames 1 --assets ${WORK}
    RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 60)
  if(NOT result EQUAL 1)
    message(FATAL_ERROR "${file}: exited with ${result}, expected 1:\n${err}")
  endif()
  string(FIND "${err}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${file}: expected '${expected}' in:\n${err}")
  endif()
endfunction()

check_refused("config/levels/W1_L01.json" "\"Grid\": [" "\"Grid\": [\".\", "
  "assets/config/levels/W1_L01.json: Grid: expected 44 rows, found 45")
check_refused("config/rewards/Ball_Ruby.json" "\"Cost\": 120" "\"Cost\": -120"
  "assets/config/rewards/Ball_Ruby.json: Cost: negative price -120")
check_refused("config/GlobalConfig.json" "\"Ball_Classic\"" "\"Ball_Foo\""
  "assets/config/GlobalConfig.json: ShopConfig.SkinsPage[0]: unknown reward 'Ball_Foo'")
check_refused("config/build.json" "\"AdUnitIdIos\": \"" "\"AdUnitIdIos\": \"x"
  "assets/config/build.json: AdUnitIdIos: expected 16 lowercase hexadecimal digits")
check_refused("strings/pt.json" "{" "["
  "assets/strings/pt.json: not valid JSON")
check_refused("config/SoundPacks.json" "[\"click\"]" "[\"clack\"]"
  "assets/config/SoundPacks.json: packs[0].clips[0]: no sound file 'clack'")
file(REMOVE_RECURSE ${WORK})
