vellomar_bench(NAME render_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/render_bench.cpp
  DEPS vellomar_platform_render vellomar_platform_scene vellomar_platform_time)

# Frames of the real game drawn in the software target.
vellomar_bench(NAME render_game_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/render_game_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/bench_game.cpp
  DEPS vellomar_game_scene vellomar_game_match vellomar_game_data vellomar_game_config vellomar_ui_states
    vellomar_framework_scene vellomar_platform_app vellomar_platform_render vellomar_platform_scene
    vellomar_platform_physics vellomar_platform_storage vellomar_platform_time)
target_compile_definitions(render_game_bench PRIVATE VELLOMAR_SOURCE_ASSETS="${VELLOMAR_SOURCE_ASSETS}")

# Allocations in frames of the game in an SDL window, ours apart from SDL's and the driver's.
add_executable(window_frame_allocs ${CMAKE_CURRENT_SOURCE_DIR}/window_frame_allocs.cpp)
target_link_libraries(window_frame_allocs PRIVATE vellomar_game_scene vellomar_game_match vellomar_game_data
  vellomar_game_config vellomar_ui_states vellomar_framework_scene vellomar_platform_app vellomar_platform_render
  vellomar_platform_scene vellomar_platform_storage vellomar_platform_time SDL2::SDL2)
target_include_directories(window_frame_allocs PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/bench)
target_compile_definitions(window_frame_allocs PRIVATE VELLOMAR_SOURCE_ASSETS="${VELLOMAR_SOURCE_ASSETS}")
