/*
 * Gives scripts an expectation on one save field and a command that writes a snapshot of the game
 * to a file. The expectation reads the field first, because the field's kind decides how the
 * wanted value is parsed; each kind is held as an integer, so one comparison serves them all. The
 * snapshot is gathered from the match, UI state and save services, the clock, the advertisement
 * SDK and the scene. The save and match services are used without a null check, so they must be
 * available when a command runs.
 */
#include "game/scene/save_script_commands.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/core/parse_number.h"
#include "framework/core/service_provider.h"
#include "game/data/save_field_path.h"
#include "game/data/save_json.h"
#include "game/data/save_service.h"
#include "game/match/match_service.h"
#include "game/scene/match_script_commands.h"
#include "platform/app/script_driver.h"
#include "platform/app/script_output_path.h"
#include "platform/scene/scene.h"
#include "platform/sdk/ads_desktop_sdk.h"
#include "platform/time/clock.h"
#include "ui_states/ui_state_service.h"

namespace vellomar {
namespace {

constexpr const char* kExpectUsage =
    "usage: expect save PATH VALUE, e.g. expect save Diamonds >=8 or "
    "expect save WorldProgression[0].LevelResult[3] WON_GOLD (indices from 0)";

// VALUE as the field's kind reads it: numbers and results take a comparison (N, >N, >=N, <N,
// <=N; a result also by name), a boolean true or false, StoreData present or absent.
std::optional<CountCondition> ConditionFor(const SaveFieldValue& field, const std::string& text) {
  using Kind = SaveFieldValue::Kind;
  // The two words become "equal to 1" and "equal to 0", the numbers such a field holds. The match
  // is exact: "True" gives no condition, and the caller reports it as a bad value.
  const auto named = [&text](std::string_view yes, std::string_view no) -> std::optional<CountCondition> {
    if (text == yes) return CountCondition{CountCondition::Kind::Equal, 1};
    if (text == no) return CountCondition{CountCondition::Kind::Equal, 0};
    return std::nullopt;
  };
  switch (field.kind) {
    case Kind::Number:
      return CountCondition::Parse(text);
    case Kind::Boolean:
      return named("true", "false");
    case Kind::Presence:
      return named("present", "absent");
    case Kind::Result:
      // The operand is tried as a number from 0 to 4, then as a name, so >=WON_SILVER and >=3 mean
      // the same and hold for silver and gold. A 5 is out of range, and is then looked up as a
      // name.
      return CountCondition::Parse(text, [](std::string_view value) -> std::optional<int64_t> {
        if (const auto number = ParseNumber<int64_t>(value, 0, 4)) return number;
        return ParseResultName(value);
      });
  }
  return std::nullopt;
}

// Turns the stored integer back into the words a script would write, so that a failure message can
// be compared with the script line: 1 reads "true" for a boolean but "present" for a presence.
std::string Shown(const SaveFieldValue& field) {
  switch (field.kind) {
    case SaveFieldValue::Kind::Boolean:
      return field.number != 0 ? "true" : "false";
    case SaveFieldValue::Kind::Presence:
      return field.number != 0 ? "present" : "absent";
    case SaveFieldValue::Kind::Result:
      return std::string(ResultSchemaName(field.number));
    case SaveFieldValue::Kind::Number:
      break;
  }
  return std::to_string(field.number);
}

// Has to be kept in step with what ConditionFor accepts, since it is shown when that function
// refuses a value.
const char* ValueUsage(SaveFieldValue::Kind kind) {
  switch (kind) {
    case SaveFieldValue::Kind::Boolean:
      return "true or false";
    case SaveFieldValue::Kind::Presence:
      return "present or absent";
    case SaveFieldValue::Kind::Result:
      return "a result, NOT_PLAYED, LOST, WON_BRONZE, WON_SILVER or WON_GOLD (or 0 to 4), after =, >, >=, < "
             "or <=";
    case SaveFieldValue::Kind::Number:
      break;
  }
  return "a whole number, N, >N, >=N, <N or <=N";
}

CommandOutcome ExpectSave(const ScriptCommand& command, ScriptContext&) {
  // The word "save" is argument 0, so the path is argument 1 and the value argument 2.
  if (command.argumentCount() != 3) return CommandOutcome::Fail(kExpectUsage);
  const std::string& path = command.argument(1);
  const SaveFieldRead read = ReadSaveField(ServiceProvider::GetService<SaveService>()->PlayerData, path);
  if (!read.value) return CommandOutcome::Fail(read.error);
  const auto condition = ConditionFor(*read.value, command.argument(2));
  if (!condition) {
    return CommandOutcome::Fail("\"" + command.argument(2) + "\" is not a value of " + path + ": it takes " +
                                ValueUsage(read.value->kind));
  }
  // With 5 diamonds, "expect save Diamonds >=8" fails with "Diamonds is 5": the message gives the
  // value found, not the one wanted.
  if (condition->Holds(read.value->number)) return CommandOutcome::Done();
  return CommandOutcome::Fail(path + " is " + Shown(*read.value));
}

// A count the scene can't tell (no level laid out) is null.
nlohmann::ordered_json MatchJson(Scene& scene) {
  const MatchService& match = *ServiceProvider::GetService<MatchService>();
  // The block and ball counters need somewhere to put their reason for failing; the dump drops it
  // and shows only null.
  std::string why;
  const auto count = [](std::optional<int> value) -> nlohmann::ordered_json {
    if (value) return *value;
    return nullptr;
  };
  // A braced list whose entries are all pairs starting with a string becomes a JSON object, and
  // ordered_json keeps the keys in the order written here.
  return {{"MatchState", MatchStateName(match.MatchState())},
          {"WorldIndex0", match.CurrentWorldIndex()},
          {"LevelIndex0", match.CurrentLevelIndex()},
          {"Lives", match.NumberOfLifes()},
          {"Balls", count(BallsInPlay(scene, why))},
          {"BlocksLeft", count(BlocksLeft(scene, why))},
          {"BlocksDestroyed", count(BlocksDestroyed(scene, why))}};
}

nlohmann::ordered_json ActiveStates() {
  // Made an array explicitly, so that with no active state, or no state service, the dump holds []
  // and not null.
  nlohmann::ordered_json names = nlohmann::ordered_json::array();
  const UIStateService* states = ServiceProvider::GetService<UIStateService>();
  if (states == nullptr) return names;
  for (int32_t i = 0; i < states->states().Count(); ++i) {
    if (states->states()[i].Active) names.push_back(states->states()[i].Asset.name());
  }
  return names;
}

// What the game reads as now, and how far the script moved it.
nlohmann::ordered_json ClockJson() {
  const DateTime now = ToDateTime(Clock::UtcNow());
  // A four-digit year gives 20 characters and the terminator, well within the buffer.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  return {{"UtcNow", text},
          {"MovedBySeconds", std::chrono::duration_cast<std::chrono::seconds>(Clock::advancedBy()).count()}};
}

// The advertisement stand-in: what shows and which forced outcomes wait (null for another SDK).
nlohmann::ordered_json AdsJson() {
  const auto* sdk = dynamic_cast<const DesktopAdsSdk*>(&Ads::Sdk());
  if (sdk == nullptr) return nullptr;
  return {{"Showing", sdk->IsShowing()},
          {"QueuedLoadOutcomes", sdk->QueuedLoadOutcomes()},
          {"QueuedShowOutcomes", sdk->QueuedShowOutcomes()}};
}

CommandOutcome Dump(const ScriptCommand& command, ScriptContext& context) {
  if (command.argumentCount() != 1) return CommandOutcome::Fail("usage: dump FILE");
  // Only a regular file inside the working folder is written: a folder, a device or a place
  // outside named by mistake (or by a script from elsewhere) is left alone.
  const ScriptOutputPath resolved = ResolveScriptOutput(command.argument(0));
  if (resolved.path.empty()) return CommandOutcome::Fail(resolved.error);
  const std::filesystem::path& file = resolved.path;
  // The whole document is built before the file is opened, so an exception on the way leaves an
  // existing file untouched. The save's text is parsed again so that it nests as an object instead
  // of one long quoted string.
  const nlohmann::ordered_json dump{
      {"Match", MatchJson(context.scene)},
      {"ActiveUIStates", ActiveStates()},
      {"Clock", ClockJson()},
      {"Ads", AdsJson()},
      {"Save",
       nlohmann::ordered_json::parse(SaveToJson(ServiceProvider::GetService<SaveService>()->PlayerData))},
  };
  // Binary mode keeps the line ends the same on every platform; an existing file is emptied first.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << dump.dump(2) << "\n";
  // Closing flushes what is still buffered, so the check after it catches a late write error as
  // well as a failed open.
  out.close();
  if (!out) return CommandOutcome::Fail(command.argument(0) + " could not be written");
  return CommandOutcome::Done();
}

}  // namespace

// The two handlers count arguments differently: ExpectSave also receives the word "save", while
// Dump receives just the file name.
void RegisterSaveScriptCommands(ScriptDriver& driver) {
  driver.RegisterExpectation("save", "expect save PATH VALUE", ExpectSave);
  driver.RegisterCommand("dump", "dump FILE", Dump);
}

}  // namespace vellomar
