/*
 * Lets a script start a level and check the state of the running match.
 * RegisterMatchScriptCommands ties each command name to a handler. The count expectations share
 * one handler built by ExpectCount, which parses the condition, calls a reader for the current
 * number and compares the two. Readers look objects up in the scene on each call and keep nothing
 * between calls, so a missing object becomes a failure message, not a stale number.
 */
#include "game/scene/match_script_commands.h"

#include <array>
#include <functional>
#include <string>

#include "framework/core/parse_number.h"
#include "framework/core/service_provider.h"
#include "game/match/ball_system.h"
#include "game/match/block_system.h"
#include "game/match/match_service.h"
#include "game/match/ui_block_area_fitter.h"
#include "game/scene/game_start.h"
#include "platform/app/options.h"
#include "platform/app/script_driver.h"
#include "platform/scene/scene.h"

namespace vellomar {

namespace {

// Indexed by the numeric value of MatchState, so the order here must follow that enum.
constexpr std::array<const char*, 4> kStateNames = {"WAITING", "PLAYING", "PAUSED", "ENDED"};

MatchService& Match() { return *ServiceProvider::GetService<MatchService>(); }

CommandOutcome ExpectMatchState(const ScriptCommand& command, ScriptContext&) {
  constexpr const char* kUsage = "usage: expect match-state WAITING|PLAYING|PAUSED|ENDED";
  // Argument 0 is the expectation's own name, so the wanted state is argument 1 and the count is
  // 2.
  if (command.argumentCount() != 2) return CommandOutcome::Fail(kUsage);
  const std::string& wanted = command.argument(1);
  bool known = false;
  for (const char* name : kStateNames) known = known || wanted == name;
  // A misspelt state gets the usage text; without this check it would look like a match in the
  // wrong state.
  if (!known) return CommandOutcome::Fail(kUsage);
  const char* state = MatchStateName(Match().MatchState());
  if (wanted == state) return CommandOutcome::Done();
  return CommandOutcome::Fail(std::string("the match is ") + state);
}

// `expect <kind> CONDITION` over a count read from the running game; none when it can't be read.
using CountReader = std::function<std::optional<int>(ScriptContext&, std::string& why)>;

ScriptDriver::Command ExpectCount(std::string kind, CountReader read) {
  // Kind and reader are moved into the lambda, so the returned command owns them and can outlive
  // this call.
  return [kind = std::move(kind), read = std::move(read)](const ScriptCommand& command,
                                                          ScriptContext& context) -> CommandOutcome {
    const std::string usage = "usage: expect " + kind + " N|>N|>=N|<N|<=N";
    if (command.argumentCount() != 2) return CommandOutcome::Fail(usage);
    const auto condition = CountCondition::Parse(command.argument(1));
    if (!condition) return CommandOutcome::Fail(usage);
    std::string why;
    const std::optional<int> count = read(context, why);
    // No count means the reader could not tell, and its reason is reported. A count of 0 is a real
    // value and goes on to the comparison.
    if (!count) return CommandOutcome::Fail(why);
    if (condition->Holds(*count)) return CommandOutcome::Done();
    return CommandOutcome::Fail(kind + " is " + std::to_string(*count));
  };
}

const UIBlockAreaFitter* CurrentPanel(Scene& scene, std::string& why) {
  const auto* blocks = scene.FindObjectOfType<BlockSystem>(true);
  if (blocks == nullptr) {
    why = "the scene has no block system";
    return nullptr;
  }
  // The reason is set only on the paths that return null, so callers test the pointer and pass the
  // text on.
  if (blocks->blockAreaFitter() == nullptr) why = "no level has been laid out";
  return blocks->blockAreaFitter();
}

CommandOutcome StartLevelCommand(const ScriptCommand& command, ScriptContext&) {
  constexpr const char* kUsage = "usage: level W-L";
  if (command.argumentCount() != 1) return CommandOutcome::Fail(kUsage);
  const auto level = ParseLevelNumber(command.argument(0));
  if (!level) return CommandOutcome::Fail(kUsage);
  // A refusal comes back as text and is shown as it is. Loading can still fail after this check,
  // which gets a message of its own.
  if (const auto refused = CheckStartLevel(level)) return CommandOutcome::Fail(*refused);
  if (!StartLevel(*level)) return CommandOutcome::Fail("level " + command.argument(0) + " did not load");
  return CommandOutcome::Done();
}

}  // namespace

const char* MatchStateName(MatchState state) {
  const auto index = static_cast<size_t>(state);
  // A value beyond the table gives "?" and does not read past its end.
  return index < kStateNames.size() ? kStateNames[index] : "?";
}

std::optional<int> BlocksLeft(Scene& scene, std::string& why) {
  const UIBlockAreaFitter* panel = CurrentPanel(scene, why);
  if (panel == nullptr) return std::nullopt;
  return panel->StandingBlocks();
}

std::optional<int> BlocksDestroyed(Scene& scene, std::string& why) {
  const UIBlockAreaFitter* panel = CurrentPanel(scene, why);
  if (panel == nullptr) return std::nullopt;
  // Worked out from the panel's total, not counted as blocks break: with 40 created and 12
  // standing the result is 28.
  return panel->MaxNumberOfBlocksCreated - panel->StandingBlocks();
}

std::optional<int> BallsInPlay(Scene& scene, std::string& why) {
  const auto* balls = scene.FindObjectOfType<BallSystem>(true);
  if (balls == nullptr) {
    why = "the scene has no ball system";
    return std::nullopt;
  }
  return balls->BallsInPlay();
}

bool CountCondition::Holds(int64_t count) const {
  switch (kind) {
    case Kind::Equal:
      return count == value;
    case Kind::Greater:
      return count > value;
    case Kind::GreaterOrEqual:
      return count >= value;
    case Kind::Less:
      return count < value;
    case Kind::LessOrEqual:
      return count <= value;
  }
  // Reached only if kind holds a value outside the enum.
  return false;
}

std::optional<CountCondition> CountCondition::Parse(
    std::string_view text, const std::function<std::optional<int64_t>(std::string_view)>& value) {
  CountCondition condition;
  // The two-character signs are tried first. Otherwise ">=3" would match ">" and leave "=3" to be
  // read as the number. With no sign the kind stays Equal, so "3" means exactly 3.
  if (text.starts_with(">=")) {
    condition.kind = Kind::GreaterOrEqual;
    text.remove_prefix(2);
  } else if (text.starts_with("<=")) {
    condition.kind = Kind::LessOrEqual;
    text.remove_prefix(2);
  } else if (text.starts_with('>')) {
    condition.kind = Kind::Greater;
    text.remove_prefix(1);
  } else if (text.starts_with('<')) {
    condition.kind = Kind::Less;
    text.remove_prefix(1);
  }
  // Only the text after the sign reaches the reader, and an empty function selects the
  // whole-number parser. If the reader gives nothing, the whole condition is rejected.
  const std::optional<int64_t> read = value ? value(text) : ParseNumber<int64_t>(text);
  if (!read) return std::nullopt;
  condition.value = *read;
  return condition;
}

void RegisterMatchScriptCommands(ScriptDriver& driver) {
  driver.RegisterCommand("level", "level W-L", StartLevelCommand);
  driver.RegisterExpectation("match-state", "expect match-state WAITING|PLAYING|PAUSED|ENDED",
                             ExpectMatchState);
  driver.RegisterExpectation("lives", "expect lives N|>N|>=N|<N|<=N",
                             ExpectCount("lives", [](ScriptContext&, std::string&) -> std::optional<int> {
                               return Match().NumberOfLifes();
                             }));
  driver.RegisterExpectation("blocks-left", "expect blocks-left N|>N|>=N|<N|<=N",
                             ExpectCount("blocks-left", [](ScriptContext& context, std::string& why) {
                               return BlocksLeft(context.scene, why);
                             }));
  driver.RegisterExpectation("blocks-destroyed", "expect blocks-destroyed N|>N|>=N|<N|<=N",
                             ExpectCount("blocks-destroyed", [](ScriptContext& context, std::string& why) {
                               return BlocksDestroyed(context.scene, why);
                             }));
  driver.RegisterExpectation("balls", "expect balls N|>N|>=N|<N|<=N",
                             ExpectCount("balls", [](ScriptContext& context, std::string& why) {
                               return BallsInPlay(context.scene, why);
                             }));
}

}  // namespace vellomar
