#pragma once

#include <cstdint>

namespace vellomar {

// Where the match is; written only by the match service.
enum class MatchState : int32_t {
  WAITING = 0,  // a round is ready: the ball sits on the paddle and the player aims
  PLAYING = 1,  // balls are in play
  PAUSED = 2,   // play is frozen (time scale 0)
  ENDED = 3,    // the match has a result; the end or revive screen is up
};

}  // namespace vellomar
