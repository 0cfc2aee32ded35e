vellomar_bench(NAME render_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/render_bench.cpp
  DEPS vellomar_platform_render vellomar_platform_scene vellomar_platform_time)

# Frames of the real game drawn in the software target.
vellomar_bench(NAME render_game_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/render_game_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/bench_game.cpp
  DEPS vellomar_game_scene vellomar_game_match vellomar_game_data vellomar_game_config vellomar_ui_states
    vellomar_framework_scene vellomar_platform_app vellomar_platform_render vellomar_platform_scene
    vellomar_platform_physics vellomar_platform_storage vellomar_platform_time)
target_compile_definitions(render_game_bench PRIVATE VELLOMAR_SOURCE_ASSETS="${VELLOMAR_SOURCE_ASSETS}")
