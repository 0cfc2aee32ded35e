#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/match/match_state.h"

namespace vellomar {

class Scene;
class ScriptDriver;

// A count compared in a script: "N" (equal), ">N", ">=N", "<N", "<=N".
struct CountCondition {
  enum class Kind { Equal, Greater, GreaterOrEqual, Less, LessOrEqual };
  Kind kind = Kind::Equal;
  int64_t value = 0;

  bool Holds(int64_t count) const;
  // The value after the comparison is read by `value` (a whole number unless given).
  static std::optional<CountCondition> Parse(
      std::string_view text, const std::function<std::optional<int64_t>(std::string_view)>& value = {});
};

// What the match's expectations and the state dump read of the running game. A count is none,
// with why, when the scene can't tell it (no level laid out).
const char* MatchStateName(MatchState state);
std::optional<int> BlocksLeft(Scene& scene, std::string& why);
std::optional<int> BlocksDestroyed(Scene& scene, std::string& why);
std::optional<int> BallsInPlay(Scene& scene, std::string& why);

// The match's commands of the scripted driver: `level W-L` and the expectations
// `match-state`, `lives`, `blocks-left`, `blocks-destroyed` and `balls`.
void RegisterMatchScriptCommands(ScriptDriver& driver);

}  // namespace vellomar
