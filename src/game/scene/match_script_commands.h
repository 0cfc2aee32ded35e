#pragma once

#include <optional>
#include <string_view>

namespace vellomar {

class ScriptDriver;

// A count compared in a script: "N" (equal), ">N", ">=N", "<N", "<=N".
struct CountCondition {
  enum class Kind { Equal, Greater, GreaterOrEqual, Less, LessOrEqual };
  Kind kind = Kind::Equal;
  int value = 0;

  bool Holds(int count) const;
  static std::optional<CountCondition> Parse(std::string_view text);
};

// The match's commands of the scripted driver: `level W-L` and the expectations
// `match-state`, `lives`, `blocks-left`, `blocks-destroyed` and `balls`.
void RegisterMatchScriptCommands(ScriptDriver& driver);

}  // namespace vellomar
