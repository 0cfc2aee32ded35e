/*
 * Lets a script move the game's clock forwards or back. ParseClockMove reads a signed amount with
 * an optional unit, and MoveClock adds it to the clock if the sum of all moves stays within the
 * limit.
 */
#include "platform/app/script_clock_commands.h"

#include <cstdint>
#include <string>

#include "framework/core/parse_number.h"
#include "platform/app/script_driver.h"
#include "platform/time/clock.h"

namespace vellomar {
namespace {

constexpr const char* kUsage = "usage: clock +Nd|+Nh|+Nm|+Ns|+N (or -..., N whole)";
// Far beyond any daily reward or reminder, and well inside what the clock's durations can hold.
constexpr std::chrono::seconds kLongestMove = std::chrono::days{36500};

CommandOutcome MoveClock(const ScriptCommand& command, ScriptContext&) {
  if (command.argumentCount() != 1) return CommandOutcome::Fail(kUsage);
  const auto move = ParseClockMove(command.argument(0));
  if (!move) return CommandOutcome::Fail(kUsage);
  // The limit holds for the sum: after +36000d a further +600d is refused, though it would pass
  // alone. The clock is left as it was then.
  const auto total = std::chrono::duration_cast<std::chrono::seconds>(Clock::advancedBy()) + *move;
  if (total > kLongestMove || total < -kLongestMove)
    return CommandOutcome::Fail("the clock can be moved by at most 36500 days in all");
  Clock::AdvanceBy(*move);
  return CommandOutcome::Done();
}

}  // namespace

std::optional<std::chrono::seconds> ParseClockMove(std::string_view text) {
  // The sign is required. At least one character must follow it, because text.back() below needs a
  // text that isn't empty.
  if (text.size() < 2 || (text.front() != '+' && text.front() != '-')) return std::nullopt;
  const int64_t sign = text.front() == '-' ? -1 : 1;
  text.remove_prefix(1);
  struct Unit {
    char letter;
    int64_t seconds;
  };
  constexpr Unit kUnits[] = {{'d', 86400}, {'h', 3600}, {'m', 60}, {'s', 1}};
  int64_t unit = 1;  // no letter: seconds
  for (const Unit& named : kUnits) {
    if (text.back() == named.letter) {
      unit = named.seconds;
      text.remove_suffix(1);
      break;
    }
  }
  // Bounded here so that the product can't overflow; the command bounds the total.
  const auto count = ParseNumber<int64_t>(text, 0, kLongestMove.count());
  // "-2h" gives 2 * 3600, so -7200 seconds. "+36500d" is exactly the limit and passes; "+36501d"
  // passes as a count but not as a product.
  if (!count || *count * unit > kLongestMove.count()) return std::nullopt;
  return std::chrono::seconds{sign * *count * unit};
}

void RegisterClockScriptCommands(ScriptDriver& driver) {
  driver.RegisterCommand("clock", "clock +1d|+3600|-2h", MoveClock);
}

}  // namespace vellomar
