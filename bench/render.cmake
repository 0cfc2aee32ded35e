vellomar_bench(NAME render_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/render_bench.cpp
  DEPS vellomar_platform_render vellomar_platform_scene vellomar_platform_time)
