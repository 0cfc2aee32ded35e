# Loading and checking the whole authored content, and the level and reward look-ups of play.
vellomar_bench(NAME content_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/content_bench.cpp
               DEPS vellomar_game_config vellomar_game_match vellomar_platform_assets)
