# The break effects of a whole-grid chain: taking them, running them, and what that allocates.
vellomar_bench(NAME match_effects_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/match_effects_bench.cpp
               ${PROJECT_SOURCE_DIR}/tests/game/match/allocation_count.cpp
               DEPS vellomar_game_match vellomar_framework_scene vellomar_platform_render vellomar_platform_scene)
