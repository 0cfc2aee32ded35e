# cmake -DCHECK=<check_link_graph.cmake> -DWORK=<dir> -P link_graph_cases.cmake
# Runs the link graph check on small graphs: the sound ones must pass, each broken one must fail
# naming what is wrong.
function(expect_graph name graph expected)
  set(file ${WORK}/${name}.txt)
  file(WRITE ${file} "${graph}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DGRAPH=${file} -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expected STREQUAL "pass")
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${name}: the check refused a sound graph:\n${err}")
    endif()
    return()
  endif()
  if(result EQUAL 0)
    message(FATAL_ERROR "${name}: the check passed a graph that must fail:\n${graph}")
  endif()
  string(FIND "${err}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${name}: expected '${expected}' in:\n${err}")
  endif()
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

file(REMOVE_RECURSE ${WORK})
