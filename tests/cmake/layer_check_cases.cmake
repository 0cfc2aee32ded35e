# cmake -DCHECKS=<cmake folder> -DWORK=<dir> -P layer_check_cases.cmake
# Runs the layer checks on small link graphs and source trees: the sound ones must pass, each
# broken one must fail naming what is wrong.
function(expect_check name script argument expected)
  execute_process(COMMAND ${CMAKE_COMMAND} ${argument} -P ${CHECKS}/${script}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expected STREQUAL "pass")
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${name}: the check refused a sound case:\n${err}")
    endif()
    return()
  endif()
  if(result EQUAL 0)
    message(FATAL_ERROR "${name}: the check passed a case that must fail")
  endif()
  string(FIND "${err}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${name}: expected '${expected}' in:\n${err}")
  endif()
endfunction()

function(expect_graph name graph expected)
  file(WRITE ${WORK}/${name}.txt "${graph}")
  expect_check(${name} check_link_graph.cmake -DGRAPH=${WORK}/${name}.txt "${expected}")
endfunction()

# `files`: path=first line pairs; each file holds that one line.
function(expect_includes name files expected)
  set(root ${WORK}/${name})
  foreach(pair ${files})
    string(REGEX MATCH "^([^=]+)=(.*)$" ignored "${pair}")
    file(WRITE ${root}/${CMAKE_MATCH_1} "${CMAKE_MATCH_2}\n")
  endforeach()
  expect_check(${name} check_includes.cmake -DSOURCE_DIR=${root} "${expected}")
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

set(base "vellomar_framework_core: \nvellomar_platform_time: vellomar_framework_core\n")
string(APPEND base "vellomar_platform_scene: vellomar_platform_time;vellomar_framework_core\n")
string(APPEND base "vellomar_framework_scene: vellomar_platform_scene\n")
string(APPEND base "vellomar_ui_states: vellomar_framework_scene\n")
string(APPEND base "vellomar_game_data: vellomar_framework_scene\n")
string(APPEND base "vellomar_game_config: vellomar_game_data\n")

expect_graph(sound "${base}vellomar_game_match: vellomar_game_config;vellomar_ui_states\n" pass)
# A library of the game the order does not know yet (analytics above the match) is fine.
expect_graph(new_game_library
  "${base}vellomar_game_match: vellomar_game_config\nvellomar_game_analytics: vellomar_game_match\n" pass)

expect_graph(platform_links_up
  "${base}vellomar_platform_ui: vellomar_platform_scene;vellomar_ui_states\n"
  "vellomar_platform_ui links vellomar_ui_states, a layer above it")
expect_graph(core_links_platform
  "vellomar_framework_core: vellomar_platform_time\nvellomar_platform_time: \n"
  "vellomar_framework_core links vellomar_platform_time, a layer above it")
expect_graph(platform_links_scene_framework
  "${base}vellomar_platform_render: vellomar_framework_scene\n"
  "vellomar_platform_render links vellomar_framework_scene, a layer above it")
expect_graph(platform_out_of_order
  "${base}vellomar_platform_app: vellomar_platform_scene\nvellomar_platform_storage: vellomar_platform_app\n"
  "vellomar_platform_storage links vellomar_platform_app, which comes after it in its layer")
expect_graph(config_links_economy
  "${base}vellomar_game_economy: vellomar_game_config\nvellomar_game_services: vellomar_game_economy\n"
  "vellomar_game_services links vellomar_game_economy, which comes after it in its layer")
# Two libraries neither of which the order knows: only the cycle check can see it.
expect_graph(cycle
  "${base}vellomar_game_analytics: vellomar_game_rating\nvellomar_game_rating: vellomar_game_analytics\n"
  "a cycle: vellomar_game_analytics -> vellomar_game_rating -> vellomar_game_analytics")
expect_graph(empty "" "no libraries")

expect_includes(includes_sound
  "platform/ui/button.cpp=#include \"platform/scene/scene.h\";framework/core/log.h=#include \"own.h\";ui_states/a.h=#include \"game/x.h\""
  pass)
expect_includes(platform_includes_game
  "platform/ui/button.cpp=#include \"platform/scene/scene.h\";platform/app/shell.cpp=#include \"game/scene/demo_scene.h\""
  "platform/app/shell.cpp includes game/scene/demo_scene.h, above platform")
expect_includes(platform_includes_scene_framework
  "platform/audio/mixer.h=  #  include \"framework/scene/routine.h\""
  "platform/audio/mixer.h includes framework/scene/routine.h, above platform")
expect_includes(core_includes_platform
  "framework/core/log.cpp=#include \"platform/time/clock.h\""
  "framework/core/log.cpp includes platform/time/clock.h, above framework/core")

file(REMOVE_RECURSE ${WORK})
