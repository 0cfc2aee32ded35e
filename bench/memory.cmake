# Peak resident memory of the real game's scene at 4096 balls (a plain program: its last line is JSON).
add_executable(peak_memory ${CMAKE_CURRENT_SOURCE_DIR}/peak_memory.cpp ${CMAKE_CURRENT_SOURCE_DIR}/bench_game.cpp)
target_include_directories(peak_memory PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(peak_memory PRIVATE vellomar_game_scene vellomar_game_match vellomar_game_data
  vellomar_game_config vellomar_ui_states vellomar_framework_scene vellomar_platform_app vellomar_platform_render
  vellomar_platform_scene vellomar_platform_physics vellomar_platform_storage vellomar_platform_time)
target_compile_definitions(peak_memory PRIVATE VELLOMAR_SOURCE_ASSETS="${VELLOMAR_SOURCE_ASSETS}")
