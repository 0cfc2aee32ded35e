# Whole match frames in the real play scene, with Box2D 2.4 stepping the same bodies beside them.
find_package(box2d REQUIRED)
vellomar_bench(NAME match_frame_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/match_frame_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/box2d_mirror.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/physics_scene.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/bench_game.cpp ${PROJECT_SOURCE_DIR}/tests/game/match/allocation_count.cpp
  DEPS vellomar_game_scene vellomar_game_match vellomar_game_data vellomar_game_config vellomar_ui_states
    vellomar_framework_scene vellomar_platform_app vellomar_platform_render vellomar_platform_scene
    vellomar_platform_physics vellomar_platform_storage vellomar_platform_time box2d::box2d)
target_compile_definitions(match_frame_bench PRIVATE VELLOMAR_SOURCE_ASSETS="${VELLOMAR_SOURCE_ASSETS}")
