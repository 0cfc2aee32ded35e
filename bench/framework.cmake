# The framework's hot paths: service lookup, signal invocation, array and pool churn.
vellomar_bench(NAME framework_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/framework_bench.cpp
               DEPS vellomar_framework_scene)
