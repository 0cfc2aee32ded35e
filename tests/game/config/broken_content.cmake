# The program refuses to start on broken content: exit code 1 and one line naming the file and
# field at fault, never a crash. Each case copies the assets, breaks one file, and runs the
# program on the copy. The cases cover every file the content check loads (the configuration,
# a world, a level, a reward, the sound packs, the build settings, a string table), each broken
# in the ways an editor or a disk breaks files: gone, empty, not JSON, another type, a value out
# of range, a key misspelt, a level grid of the wrong size, a device or a folder in its place.
#   -DPROGRAM=... -DASSETS=... -DWORK=...

# check_refused(FILE EXPECTED HOW [ARGS...]) with HOW one of
#   REPLACE FROM TO   every FROM in the file becomes TO
#   WRITE TEXT        the file holds TEXT only
#   REMOVE            the file is gone
#   DEVICE            the file is a link to /dev/zero (read whole, it never ends)
#   FOLDER            a folder has the file's name
function(check_refused file expected how)
  file(REMOVE_RECURSE ${WORK})
  file(COPY ${ASSETS}/ DESTINATION ${WORK})
  set(target ${WORK}/${file})
  if(how STREQUAL "REPLACE")
    file(READ ${target} text)
    string(REPLACE "${ARGV3}" "${ARGV4}" broken "${text}")
    if(broken STREQUAL text)
      message(FATAL_ERROR "the case for ${file} changed nothing")
    endif()
    file(WRITE ${target} "${broken}")
  elseif(how STREQUAL "WRITE")
    file(WRITE ${target} "${ARGV3}")
  elseif(how STREQUAL "REMOVE")
    file(REMOVE ${target})
  elseif(how STREQUAL "DEVICE")
    file(REMOVE ${target})
    file(CREATE_LINK /dev/zero ${target} SYMBOLIC)
  elseif(how STREQUAL "FOLDER")
    file(REMOVE ${target})
    file(MAKE_DIRECTORY ${target})
  else()
    message(FATAL_ERROR "unknown way to break a file: ${how}")
  endif()
  execute_process(COMMAND ${PROGRAM} --headless --frames 1 --assets ${WORK} --data-dir ${WORK}-data
    RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 60)
  set(case "${file} (${how} ${ARGV3})")
  if(NOT result EQUAL 1)
    message(FATAL_ERROR "${case}: exited with ${result}, expected 1:\n${err}")
  endif()
  # One line says it all: the program's own, naming the file and field.
  string(REGEX MATCHALL "vellomar: [^\n]*" lines "${err}")
  list(LENGTH lines count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${case}: expected one line of the program, found ${count}:\n${err}")
  endif()
  string(FIND "${lines}" "vellomar: ${expected}" found)
  if(NOT found EQUAL 0)
    message(FATAL_ERROR "${case}: expected 'vellomar: ${expected}' in:\n${err}")
  endif()
endfunction()

set(level config/levels/W1_L01.json)
set(row "............................................")
check_refused(${level} "assets/config/levels/W1_L01.json: Grid: expected 44 rows, found 45"
  REPLACE "\"Grid\": [" "\"Grid\": [\"${row}\", ")
check_refused(${level} "assets/config/levels/W1_L01.json: Grid[0]: expected 44 cells, found 43"
  REPLACE "\"${row}\"" "\"...........................................\"")
check_refused(${level} "assets/config/levels/W1_L01.json: Grid[0]: unknown cell 'Z' in column 0"
  REPLACE "\"${row}\"" "\"Z...........................................\"")
check_refused(${level} "assets/config/levels/W1_L01.json: Grid[0]: expected 44 cells, found 45"
  REPLACE "\"${row}\"" "\"Z${row}\"")
check_refused(${level} "assets/config/levels/W1_L01.json: Grid: missing field" REPLACE "\"Grid\"" "\"Grid2\"")
check_refused(${level} "assets/config/levels/W1_L01.json: Grid: expected an array, found a whole number"
  REPLACE "\"Grid\": [" "\"Grid\": 44, \"Old\": [")
check_refused(${level} "assets/config/levels/W1_L01.json: SplitPowerUpConfig.Speed: expected a number, found a text"
  REPLACE "\"Speed\": 3.0" "\"Speed\": \"fast\"")
check_refused(${level} "assets/config/levels/W1_L01.json: SplitPowerUpConfig.Speed: must be above 0"
  REPLACE "\"Speed\": 3.0" "\"Speed\": -2")
check_refused(${level} "assets/config/levels/W1_L01.json: Gradient[0].Time: must lie in 0 to 1"
  REPLACE "\"Time\": 0.0" "\"Time\": 7")
check_refused(${level} "assets/config/levels/W1_L01.json: Gradient[0].Color: expected a colour \"#rrggbb\", found 'red'"
  REPLACE "\"#ffb347\"" "\"red\"")
check_refused(${level} "assets/config/levels/W1_L01.json: not valid JSON" WRITE "")
check_refused(${level} "assets/config/levels/W1_L01.json: not valid JSON" WRITE "{\"Grid\": [")
check_refused(${level} "assets/config/levels/W1_L01.json: expected an object, found an array" WRITE "[]")
check_refused(${level} "assets/config/worlds/World1.json: Levels[0]: unknown level 'W1_L01'" REMOVE)
check_refused(${level} "assets/config/worlds/World1.json: Levels[0]: unknown level 'W1_L01'" DEVICE)

set(world config/worlds/World1.json)
check_refused(${world} "assets/config/worlds/World1.json: Levels: expected 25 levels, found 24" REPLACE "\"W1_L01\"," "")
check_refused(${world} "assets/config/worlds/World1.json: Levels: expected an array, found a text"
  REPLACE "\"Levels\": [" "\"Levels\": \"W1_L01\", \"Old\": [")
check_refused(${world} "assets/config/worlds/World1.json: Levels: missing field" WRITE "{}")
check_refused(${world} "assets/config/GlobalConfig.json: WorldConfigs[0]: unknown world 'World1'" REMOVE)

set(reward config/rewards/Ball_Ruby.json)
check_refused(${reward} "assets/config/rewards/Ball_Ruby.json: Cost: negative price -120" REPLACE "\"Cost\": 120" "\"Cost\": -120")
check_refused(${reward} "assets/config/rewards/Ball_Ruby.json: Cost: expected a whole number, found a text"
  REPLACE "\"Cost\": 120" "\"Cost\": \"cheap\"")
check_refused(${reward} "assets/config/rewards/Ball_Ruby.json: Cost: expected a whole number, found 1000000000000"
  REPLACE "\"Cost\": 120" "\"Cost\": 1000000000000")
check_refused(${reward} "assets/config/rewards/Ball_Ruby.json: Type: unknown reward type 'Car'"
  REPLACE "\"Type\": \"Ball\"" "\"Type\": \"Car\"")
check_refused(${reward} "assets/config/rewards/Ball_Ruby.json: Type: missing field" REPLACE "\"Type\"" "\"Kind\"")
check_refused(${reward} "assets/config/rewards/Ball_Ruby.json: not valid JSON" WRITE "")
check_refused(${reward} "assets/config/GlobalConfig.json: ShopConfig.SkinsPage[1]: unknown reward 'Ball_Ruby'" REMOVE)

set(global config/GlobalConfig.json)
check_refused(${global} "assets/config/GlobalConfig.json: ShopConfig.SkinsPage[0]: unknown reward 'Ball_Foo'"
  REPLACE "\"Ball_Classic\"" "\"Ball_Foo\"")
check_refused(${global} "assets/config/GlobalConfig.json: ShopConfig: missing field" REPLACE "\"ShopConfig\"" "\"Shop\"")
check_refused(${global} "assets/config/GlobalConfig.json: WorldConfigs: needs at least one world"
  REPLACE "\"World1\",\n    \"World2\",\n    \"World3\"" "")
check_refused(${global} "assets/config/GlobalConfig.json: not valid JSON" WRITE "")
check_refused(${global} "assets/config/GlobalConfig.json: file not found or not readable" REMOVE)
check_refused(${global} "assets/config/GlobalConfig.json: the file is not a regular file" DEVICE)
check_refused(${global} "assets/config/GlobalConfig.json: the file is not a regular file" FOLDER)

set(sounds config/SoundPacks.json)
check_refused(${sounds} "assets/config/SoundPacks.json: packs[0].clips[0]: no sound file 'clack'"
  REPLACE "[\"click\"]" "[\"clack\"]")
check_refused(${sounds} "assets/config/SoundPacks.json: packs[0].volume: must be between 0 and 1"
  REPLACE "\"volume\": 0.7" "\"volume\": 7")
check_refused(${sounds} "assets/config/SoundPacks.json: packs[0].volume: expected a number, found a text"
  REPLACE "\"volume\": 0.7" "\"volume\": \"loud\"")
check_refused(${sounds} "assets/config/SoundPacks.json: packs[0].clips: missing field" REPLACE "\"clips\"" "\"clip\"")
check_refused(${sounds} "assets/config/SoundPacks.json: file not found or not readable" REMOVE)
check_refused(${sounds} "assets/config/SoundPacks.json: the file is not a regular file" DEVICE)

set(build config/build.json)
check_refused(${build} "assets/config/build.json: AdUnitIdIos: expected 16 lowercase hexadecimal digits"
  REPLACE "\"AdUnitIdIos\": \"" "\"AdUnitIdIos\": \"x")
check_refused(${build} "assets/config/build.json: StorePageUrl: expected an https:// address"
  REPLACE "\"https://play." "\"javascript:alert(1)//play.")
check_refused(${build} "assets/config/build.json: SocialPageUrl: expected an https:// address"
  REPLACE "\"https://social." "\"file:///social.")
check_refused(${build} "assets/config/build.json: StorePageUrl: missing field" REPLACE "\"StorePageUrl\"" "\"StorePage\"")
check_refused(${build} "assets/config/build.json: expected an object, found an array" WRITE "[1]")
check_refused(${build} "assets/config/build.json: file not found or not readable" REMOVE)

set(strings strings/pt.json)
check_refused(${strings} "assets/strings/pt.json: not valid JSON" REPLACE "{" "[")
check_refused(${strings} "assets/strings/pt.json: Settings: expected a text"
  REPLACE "\"Settings\": \"Configurações\"" "\"Settings\": 5")
check_refused(${strings} "assets/strings/pt.json: expected an object of key to text" WRITE "[1]")
check_refused(${strings} "assets/strings/pt.json: the file is missing or unreadable" REMOVE)
check_refused(${strings} "assets/strings/pt.json: the file is not a regular file" DEVICE)
file(REMOVE_RECURSE ${WORK} ${WORK}-data)
