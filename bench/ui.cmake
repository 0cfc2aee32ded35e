# The UI with a full level's blocks on the canvas: laying the grid out, a screen change that
# re-lays everything, and a pointer press and release routed through the event system.
vellomar_bench(NAME ui_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ui_bench.cpp DEPS vellomar_platform_ui)
