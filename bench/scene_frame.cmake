vellomar_bench(NAME scene_frame_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/scene_frame.cpp DEPS vellomar_platform_scene)
