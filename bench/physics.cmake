# The physics step of a full match scene, ours beside Box2D 2.4 stepping the same bodies.
find_package(box2d REQUIRED)
vellomar_bench(NAME physics_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/physics_bench.cpp
               DEPS vellomar_platform_physics vellomar_platform_scene box2d::box2d)
