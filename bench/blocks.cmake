vellomar_bench(NAME blocks_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/blocks_bench.cpp
    ${PROJECT_SOURCE_DIR}/tests/game/match/allocation_count.cpp
  DEPS vellomar_game_match vellomar_game_economy vellomar_game_services vellomar_game_data vellomar_ui_states
    vellomar_audio vellomar_framework_scene vellomar_platform_storage vellomar_platform_time)
