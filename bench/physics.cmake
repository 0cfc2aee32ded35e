# The physics step of the real match scene, ours beside Box2D 2.4 stepping the same bodies, timed
# (physics_bench) and counted in instructions under callgrind (physics_instructions).
find_package(box2d REQUIRED)
set(vellomar_physics_scene_sources
  ${CMAKE_CURRENT_SOURCE_DIR}/physics_scene.cpp ${CMAKE_CURRENT_SOURCE_DIR}/solver_mirror.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/box2d_mirror.cpp ${CMAKE_CURRENT_SOURCE_DIR}/bench_game.cpp)
set(vellomar_physics_scene_deps
  vellomar_game_scene vellomar_game_match vellomar_game_data vellomar_game_config vellomar_ui_states
  vellomar_framework_scene vellomar_platform_app vellomar_platform_render vellomar_platform_scene
  vellomar_platform_physics vellomar_platform_storage vellomar_platform_time box2d::box2d)
vellomar_bench(NAME physics_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/physics_bench.cpp ${vellomar_physics_scene_sources}
  DEPS ${vellomar_physics_scene_deps})
target_compile_definitions(physics_bench PRIVATE VELLOMAR_SOURCE_ASSETS="${VELLOMAR_SOURCE_ASSETS}")

# A plain program: callgrind counts exactly the steps it brackets.
add_executable(physics_instructions ${CMAKE_CURRENT_SOURCE_DIR}/physics_instructions.cpp
  ${vellomar_physics_scene_sources})
target_link_libraries(physics_instructions PRIVATE ${vellomar_physics_scene_deps})
target_include_directories(physics_instructions PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(physics_instructions PRIVATE VELLOMAR_SOURCE_ASSETS="${VELLOMAR_SOURCE_ASSETS}")
