/*
 * Lets a script decide how the next advertisements turn out. Next checks the words of the command,
 * turns the outcome's name into an AdsOutcome through the table and queues it on the desktop SDK.
 * Nothing is queued unless the whole command reads.
 */
#include "platform/app/script_ads_commands.h"

#include <optional>
#include <string>

#include "framework/core/parse_number.h"
#include "platform/app/script_driver.h"
#include "platform/sdk/ads_desktop_sdk.h"

namespace vellomar {
namespace {

constexpr const char* kUsage =
    "usage: ads next loaded|unloaded|watched|closed-early|display-failure [COUNT] (COUNT 1 to 1000)";
// More forced outcomes than any script shows advertisements; a typo of a huge count is refused.
constexpr int kMostOutcomes = 1000;

struct NamedOutcome {
  const char* name;
  AdsOutcome outcome;
};
// These names also stand in the usage text and in the help given to RegisterCommand; a new outcome
// goes into all three.
constexpr NamedOutcome kOutcomes[] = {{"loaded", AdsOutcome::Loaded},
                                      {"unloaded", AdsOutcome::Unloaded},
                                      {"watched", AdsOutcome::Watched},
                                      {"closed-early", AdsOutcome::ClosedEarly},
                                      {"display-failure", AdsOutcome::DisplayFailure}};

std::optional<AdsOutcome> OutcomeNamed(const std::string& name) {
  for (const NamedOutcome& named : kOutcomes) {
    if (name == named.name) return named.outcome;
  }
  return std::nullopt;
}

// "ads next watched 3" arrives as the arguments "next", "watched" and "3", and queues Watched
// three times; without a count it is queued once.
CommandOutcome Next(const ScriptCommand& command, ScriptContext&) {
  if (command.argumentCount() != 2 && command.argumentCount() != 3) return CommandOutcome::Fail(kUsage);
  if (command.argument(0) != "next") return CommandOutcome::Fail(kUsage);
  const auto outcome = OutcomeNamed(command.argument(1));
  const auto count = command.argumentCount() == 3 ? ParseNumber<int>(command.argument(2), 1, kMostOutcomes)
                                                  : std::optional<int>(1);
  if (!outcome || !count) return CommandOutcome::Fail(kUsage);
  // Casting the pointer gives null for another SDK, where casting the reference would throw, so
  // the script gets a plain failure.
  auto* sdk = dynamic_cast<DesktopAdsSdk*>(&Ads::Sdk());
  if (sdk == nullptr)
    return CommandOutcome::Fail("the advertisements of this run are not the desktop stand-in's");
  sdk->QueueOutcome(*outcome, *count);
  return CommandOutcome::Done();
}

}  // namespace

void RegisterAdsScriptCommands(ScriptDriver& driver) {
  driver.RegisterCommand("ads", "ads next loaded|unloaded|watched|closed-early|display-failure [COUNT]",
                         Next);
}

}  // namespace vellomar
