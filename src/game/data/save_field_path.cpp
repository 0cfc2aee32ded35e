/*
 * Reads one value out of a save by a text path such as WorldProgression[0].LevelResult[3], and
 * converts level results between names and numbers. ReadSaveField takes the first step off the
 * path with NextStep, then either reads a plain number from a table or hands the remaining text to
 * the reader for lists, worlds or the store. Those readers check that nothing unexpected is left
 * over, and a bad path comes back as an error text, never as a value.
 */
#include "game/data/save_field_path.h"

#include <array>
#include <functional>

#include "framework/core/parse_number.h"
#include "game/data/match_result.h"

namespace vellomar {
namespace {

// The position of a name is its MatchResult number, so the order must follow that enum: WON_BRONZE
// at 2 is MatchResult::WonBronze.
constexpr std::array<std::string_view, 5> kResultNames = {"NOT_PLAYED", "LOST", "WON_BRONZE", "WON_SILVER",
                                                          "WON_GOLD"};

struct NumberField {
  std::string_view name;
  std::function<int64_t(const PlayerGameData&)> read;
};

// Single numbers that take neither an index nor a further step. Names are matched exactly,
// including case.
const NumberField kNumbers[] = {
    {"Diamonds", [](const PlayerGameData& s) -> int64_t { return s.diamonds(); }},
    {"PowerUpMultipleQuantity",
     [](const PlayerGameData& s) -> int64_t { return s.powerupmultiplequantity(); }},
    {"PowerUpInstantQuantity", [](const PlayerGameData& s) -> int64_t { return s.powerupinstantquantity(); }},
    {"LuckyWheelSpins", [](const PlayerGameData& s) -> int64_t { return s.luckywheelspins(); }},
    {"LastRewardTime", [](const PlayerGameData& s) -> int64_t { return s.lastrewardtime(); }},
    {"LuckyWheelResetTime", [](const PlayerGameData& s) -> int64_t { return s.luckywheelresettime(); }},
    {"DaysLogged", [](const PlayerGameData& s) -> int64_t { return s.dayslogged(); }},
    {"LastDailyBonusDisplayTimestamp",
     [](const PlayerGameData& s) -> int64_t { return s.lastdailybonusdisplaytimestamp(); }},
    {"EquippedBallSkin", [](const PlayerGameData& s) -> int64_t { return s.equippedballskin(); }},
    {"EquippedPaddleSkin", [](const PlayerGameData& s) -> int64_t { return s.equippedpaddleskin(); }},
    {"Localization", [](const PlayerGameData& s) -> int64_t { return s.localization(); }},
};

SaveFieldRead Number(int64_t value, SaveFieldValue::Kind kind = SaveFieldValue::Kind::Number) {
  return {SaveFieldValue{kind, value}, {}};
}
SaveFieldRead Error(std::string why) { return {std::nullopt, std::move(why)}; }

// "Name[Index]" or "Name" at the front of `path`, which loses it and the '.' after it.
struct Step {
  std::string_view name;
  // Empty both when there are no brackets and when their content is not a number; ok is false in
  // the second case.
  std::optional<int32_t> index;
  bool ok = true;
};

// Consumes the front of `path` and leaves the rest for the next reader. "LevelResult[3]" gives the
// name LevelResult, index 3 and an empty rest; "UnlockedIds.Count" gives UnlockedIds, no index and
// the rest "Count".
Step NextStep(std::string_view& path) {
  Step step;
  const size_t end = path.find_first_of(".[");
  step.name = path.substr(0, end);
  path.remove_prefix(end == std::string_view::npos ? path.size() : end);
  if (path.starts_with('[')) {
    const size_t close = path.find(']');
    if (close == std::string_view::npos) return Step{step.name, std::nullopt, false};
    step.index = ParseNumber<int32_t>(path.substr(1, close - 1));
    if (!step.index) step.ok = false;
    path.remove_prefix(close + 1);
  }
  if (path.starts_with('.')) {
    path.remove_prefix(1);
    // A trailing dot, as in "StoreData.", promises a step that isn't there.
    if (path.empty()) step.ok = false;
  } else if (!path.empty()) {
    // Text straight after the bracket, as in "A[1]B", is malformed. Without brackets the name runs
    // up to a dot or the end, so this is not reached.
    step.ok = false;
  }
  return step;
}

// The repeated field `list` by `step`: an entry by position, or with ".Count" after it its size.
template <class List>
SaveFieldRead FromList(const List& list, const Step& step, std::string_view rest) {
  if (!step.index) {
    if (rest == "Count") return Number(list.size());
    return Error(std::string(step.name) + " needs an index, [I] counted from 0, or .Count");
  }
  if (!rest.empty()) return Error(std::string(step.name) + "[I] has no fields");
  // Checked before Get, which needs an index inside the list: with 3 entries, 0 to 2 pass and 3 is
  // an error.
  if (*step.index < 0 || *step.index >= list.size()) {
    return Error(std::string(step.name) + " has " + std::to_string(list.size()) + " entries, so no index " +
                 std::to_string(*step.index) + " (indices count from 0)");
  }
  return Number(list.Get(*step.index));
}

// Unlike a list position, a world or level the maps lack is no error: it reads as result 0,
// NotPlayed, and a missing world counts 0 levels.
SaveFieldRead FromWorlds(const PlayerGameData& save, const Step& world, std::string_view rest) {
  const auto& worlds = save.worldprogression();
  if (!world.index) {
    if (rest == "Count") return Number(static_cast<int64_t>(worlds.size()));
    return Error("WorldProgression needs a world index, [W] counted from 0, or .Count");
  }
  const Step field = NextStep(rest);
  if (!field.ok || field.name != "LevelResult")
    return Error("WorldProgression[W] has one field, LevelResult: WorldProgression[W].LevelResult[L]");
  // Looked up with find on the const map, so asking about a world never adds it to the save.
  const auto found = worlds.find(*world.index);
  const int64_t levels = found != worlds.end() ? static_cast<int64_t>(found->second.levelresult().size()) : 0;
  if (!field.index) {
    if (rest == "Count") return Number(levels);
    return Error("LevelResult needs a level index, [L] counted from 0, or .Count");
  }
  if (!rest.empty()) return Error("a level's result has no fields");
  if (found == worlds.end()) return Number(0, SaveFieldValue::Kind::Result);
  const auto level = found->second.levelresult().find(*field.index);
  return Number(level != found->second.levelresult().end() ? level->second : 0, SaveFieldValue::Kind::Result);
}

// StoreData alone asks whether the message is present, 1 or 0; with more path after it, the
// purchases inside are read.
SaveFieldRead FromStore(const PlayerGameData& save, std::string_view rest) {
  if (rest.empty()) return Number(save.has_storedata() ? 1 : 0, SaveFieldValue::Kind::Presence);
  const Step field = NextStep(rest);
  if (!field.ok || field.name != "PurchaseData")
    return Error("StoreData has one field, PurchaseData: StoreData.PurchaseData[ID].NumberOfTimes");
  // When the save has no store data, protobuf returns a default instance, so the map is simply
  // empty and needs no separate check.
  const auto& purchases = save.storedata().purchasedata();
  if (!field.index) {
    if (rest == "Count") return Number(static_cast<int64_t>(purchases.size()));
    return Error("PurchaseData needs an item id, [ID], or .Count");
  }
  const auto found = purchases.find(*field.index);
  // Stands in for an item without an entry, so both its fields read as 0. It is a named local
  // because `entry` refers to it until the return.
  const StorePurchaseData none;
  const StorePurchaseData& entry = found != purchases.end() ? found->second : none;
  if (rest == "LastPurchaseDay") return Number(entry.lastpurchaseday());
  if (rest == "NumberOfTimes") return Number(entry.numberoftimes());
  return Error("PurchaseData[ID] has the fields LastPurchaseDay and NumberOfTimes");
}

}  // namespace

// NextStep shortens `rest`, while `path` stays whole for the error messages.
SaveFieldRead ReadSaveField(const PlayerGameData& save, std::string_view path) {
  std::string_view rest = path;
  const Step first = NextStep(rest);
  if (!first.ok)
    return Error("\"" + std::string(path) + "\" is not a path like WorldProgression[0].LevelResult[3]");
  for (const NumberField& field : kNumbers) {
    if (first.name != field.name) continue;
    if (first.index || !rest.empty()) return Error(std::string(field.name) + " is a single number");
    return Number(field.read(save));
  }
  if (first.name == "IsLocalizationSet" && !first.index && rest.empty())
    return Number(save.islocalizationset() ? 1 : 0, SaveFieldValue::Kind::Boolean);
  if (first.name == "UnlockedIds") return FromList(save.unlockedids(), first, rest);
  if (first.name == "TutorialIds") return FromList(save.tutorialids(), first, rest);
  if (first.name == "WorldProgression") return FromWorlds(save, first, rest);
  // An indexed StoreData, like an indexed IsLocalizationSet, matches no branch and ends in the
  // unknown field error, which quotes the full path.
  if (first.name == "StoreData" && !first.index) return FromStore(save, rest);
  return Error("the save has no field \"" + std::string(path) +
               "\" (names as in proto/PlayerGameData.proto)");
}

// Takes either spelling, so "WON_GOLD" and "WonGold" both give 4; other text gives no value.
std::optional<int64_t> ParseResultName(std::string_view name) {
  for (size_t i = 0; i < kResultNames.size(); ++i) {
    if (name == kResultNames[i] || name == MatchResultName(static_cast<MatchResult>(i)))
      return static_cast<int64_t>(i);
  }
  return std::nullopt;
}

// The range is tested before the cast, so -1 or 5 gives UNKNOWN instead of indexing outside the
// table. ParseResultName does not accept UNKNOWN back.
std::string_view ResultSchemaName(int64_t number) {
  return number >= 0 && number < static_cast<int64_t>(kResultNames.size())
             ? kResultNames[static_cast<size_t>(number)]
             : std::string_view("UNKNOWN");
}

}  // namespace vellomar
