# Start-up of the real program as a child process (a plain program: its last line is JSON).
add_executable(startup_bench ${CMAKE_CURRENT_SOURCE_DIR}/startup_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/child_process.cpp)
target_compile_definitions(startup_bench PRIVATE VELLOMAR_PROGRAM="$<TARGET_FILE:vellomar>")
add_dependencies(startup_bench vellomar)
