vellomar_bench(NAME save_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/save_bench.cpp
  DEPS vellomar_game_data vellomar_platform_storage)
