#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace vellomar {

class ScriptDriver;

// A move of the clock as a script writes it: a sign, a whole number and an optional unit,
// `d`, `h`, `m` or `s` (seconds when none): "+1d", "+3600", "-2h". None for anything else.
std::optional<std::chrono::seconds> ParseClockMove(std::string_view text);

// `clock +1d|+3600|-2h`: moves what the game reads as now (Clock), as a player changing the
// device's clock would.
void RegisterClockScriptCommands(ScriptDriver& driver);

}  // namespace vellomar
