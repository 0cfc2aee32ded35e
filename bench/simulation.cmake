# Simulation speed of the real game played by the autoplay bot, headless.
vellomar_bench(NAME simulation_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/simulation_bench.cpp
  DEPS vellomar_game_scene vellomar_game_match vellomar_game_data vellomar_game_config vellomar_ui_states
    vellomar_framework_scene vellomar_platform_app vellomar_platform_render vellomar_platform_scene
    vellomar_platform_physics vellomar_platform_storage vellomar_platform_time)
target_compile_definitions(simulation_bench PRIVATE VELLOMAR_SOURCE_ASSETS="${VELLOMAR_SOURCE_ASSETS}")
