# Start-up of the real program as a child process (a plain program: its last line is JSON).
add_executable(startup_bench ${CMAKE_CURRENT_SOURCE_DIR}/startup_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/child_process.cpp)
target_compile_definitions(startup_bench PRIVATE VELLOMAR_PROGRAM="$<TARGET_FILE:vellomar>")
add_dependencies(startup_bench vellomar)

# The real program played by its bot (a plain program: its last line is JSON).
add_executable(autoplay_run ${CMAKE_CURRENT_SOURCE_DIR}/autoplay_run.cpp ${CMAKE_CURRENT_SOURCE_DIR}/child_process.cpp)
target_compile_definitions(autoplay_run PRIVATE VELLOMAR_PROGRAM="$<TARGET_FILE:vellomar>")
add_dependencies(autoplay_run vellomar)
