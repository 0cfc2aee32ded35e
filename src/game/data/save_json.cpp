/*
 * Converts a save message to indented JSON text and back. Writing puts map entries into arrays
 * sorted by key and carries fields outside the schema tables along as Base64 of their wire bytes,
 * at the level of the message that holds them. Reading first checks the syntax, repeated keys and
 * top-level names, then clears the message and fills it through small readers that each return a
 * problem or nothing. The first problem ends the reading, so after a failure past the clearing the
 * message may be partly filled.
 */
#include "game/data/save_json.h"

#include <absl/strings/escaping.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/wire_format_lite.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "game/data/match_result.h"

namespace vellomar {

namespace {

using Json = nlohmann::ordered_json;

// Writing and reading share these names, so text written here is read back under the same keys.
constexpr const char* kUnknownFields = "unknownFields";
constexpr const char* kWorldKey = "world (0-based)";
constexpr const char* kLevelKey = "level (0-based)";
constexpr const char* kResultKey = "result";
constexpr const char* kItemKey = "itemId";

// Map keys in ascending order, so the same save always prints the same text.
template <class Map>
std::vector<typename Map::key_type> SortedKeys(const Map& map) {
  // A protobuf map iterates in no fixed order, hence the sorted copy of its keys.
  std::vector<typename Map::key_type> keys;
  keys.reserve(map.size());
  for (const auto& [key, value] : map) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

// The fields of each message, so that what a newer schema added can be told apart: a number and
// the wire types the parser reads as that field (a scalar is a varint, a message or map entry
// length-delimited, a repeated number either way, packed or not). A known number under another
// wire type is not that field: the parser keeps it, as it does a field it does not know.
struct SchemaField {
  int number;
  bool varint;
  bool lengthDelimited;
};
constexpr SchemaField Scalar(int number) { return {number, true, false}; }
constexpr SchemaField Message(int number) { return {number, false, true}; }
// For field 11 both tag 88 (11 << 3 | 0, one number as a varint) and tag 90 (11 << 3 | 2, packed)
// count as known.
constexpr SchemaField Repeated(int number) { return {number, true, true}; }

using Schema = std::initializer_list<SchemaField>;
// Must list each field that SaveToJson prints by name. One left out would also appear under
// "unknownFields", and reading would then add its bytes to the message a second time.
constexpr Schema kSaveFields = {Scalar(1),   Scalar(2),    Scalar(3),    Scalar(4),  Scalar(5),  Scalar(6),
                                Scalar(7),   Scalar(8),    Repeated(11), Scalar(13), Scalar(14), Message(15),
                                Message(16), Repeated(18), Scalar(19),   Scalar(20)};
constexpr Schema kWorldFields = {Message(1)};
constexpr Schema kStoreFields = {Message(1)};
constexpr Schema kPurchaseFields = {Scalar(1), Scalar(2)};

// A tag is the number shifted left by three with the wire type below it. With Scalar(1) in
// `known`, tag 8 (field 1, varint) matches, while tag 10 (field 1, length-delimited) does not.
bool IsKnown(Schema known, uint32_t tag) {
  using google::protobuf::internal::WireFormatLite;
  const int number = WireFormatLite::GetTagFieldNumber(tag);
  const WireFormatLite::WireType type = WireFormatLite::GetTagWireType(tag);
  return std::any_of(known.begin(), known.end(), [&](const SchemaField& field) {
    return field.number == number &&
           ((field.varint && type == WireFormatLite::WIRETYPE_VARINT) ||
            (field.lengthDelimited && type == WireFormatLite::WIRETYPE_LENGTH_DELIMITED));
  });
}

// Copies the fields of wire `bytes` whose numbers are not in `known` into `unknown`, as they
// are. False when the bytes are not the wire format; `knownNumber` is set to the first known
// field met, 0 when none. The lite runtime keeps unknown fields without a public accessor, so
// they are found in the serialised form.
bool SplitUnknownFields(const std::string& bytes, Schema known, std::string& unknown, int& knownNumber) {
  namespace io = google::protobuf::io;
  using google::protobuf::internal::WireFormatLite;
  knownNumber = 0;
  io::CodedInputStream input(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
  // The coded stream hands its buffered bytes over when it is destroyed, so `unknown` is complete
  // only once this function has returned.
  io::StringOutputStream stream(&unknown);
  io::CodedOutputStream output(&stream);
  // The end is judged by position, because ReadTag returns 0 both at the end and for a bad tag.
  while (input.CurrentPosition() < static_cast<int>(bytes.size())) {
    const uint32_t tag = input.ReadTag();
    // Bytes are still left at this point, so a 0 means a malformed tag.
    if (tag == 0) return false;
    if (IsKnown(known, tag)) {
      if (knownNumber == 0) knownNumber = WireFormatLite::GetTagFieldNumber(tag);
      // Steps over the value as a whole. Fields unknown inside a nested message are therefore not
      // seen here; each nested message gets its own call with its own table.
      if (!WireFormatLite::SkipField(&input, tag)) return false;
    } else if (!WireFormatLite::SkipField(&input, tag, &output)) {
      // This overload copies the tag and the value to `output` while it skips them; it fails when
      // the value is cut short.
      return false;
    }
  }
  return true;
}

void PutUnknownFields(const google::protobuf::MessageLite& message, Schema known, Json& into) {
  std::string unknown;
  int knownNumber = 0;
  // The message's own serialisation is always the wire format.
  SplitUnknownFields(message.SerializeAsString(), known, unknown, knownNumber);
  // The key appears only when there is something to carry, and ReadUnknownFields accepts its
  // absence.
  if (!unknown.empty()) into[kUnknownFields] = absl::Base64Escape(unknown);
}

Json IdsToJson(const google::protobuf::RepeatedField<int32_t>& ids) {
  // A default Json is null, so without this an empty list would print as null, which ReadIds
  // refuses.
  Json array = Json::array();
  for (const int32_t id : ids) array.push_back(id);
  return array;
}

Json ResultToJson(int value) {
  // A number with a name in the schema prints as that name, another as the bare number; ReadResult
  // takes both forms back.
  if (Vellox::MatchResult_IsValid(value))
    return Vellox::MatchResult_Name(static_cast<Vellox::MatchResult>(value));
  return value;  // an open enum keeps values a newer schema may name
}

Json WorldToJson(int32_t world, const Vellox::WorldData& data) {
  Json levels = Json::array();
  for (const int32_t level : SortedKeys(data.levelresult()))
    levels.push_back(Json{{kLevelKey, level}, {kResultKey, ResultToJson(data.levelresult().at(level))}});
  // A braced list of pairs that each start with a string becomes a JSON object, not an array.
  Json entry{{kWorldKey, world}, {"LevelResult", std::move(levels)}};
  PutUnknownFields(data, kWorldFields, entry);
  return entry;
}

Json StoreToJson(const Vellox::StoreData& store) {
  Json purchases = Json::array();
  for (const int32_t item : SortedKeys(store.purchasedata())) {
    const Vellox::StorePurchaseData& purchase = store.purchasedata().at(item);
    Json entry{{kItemKey, item},
               {"LastPurchaseDay", purchase.lastpurchaseday()},
               {"NumberOfTimes", purchase.numberoftimes()}};
    // Kept inside the purchase's own entry, so reading can put the bytes back into the same
    // message.
    PutUnknownFields(purchase, kPurchaseFields, entry);
    purchases.push_back(std::move(entry));
  }
  Json object{{"PurchaseData", std::move(purchases)}};
  PutUnknownFields(store, kStoreFields, object);
  return object;
}

// Reading: each function returns the first problem, naming the field by its path.
using Problem = std::optional<std::string>;

template <class Int>
Problem ReadInt(const Json& value, const std::string& path, Int& out) {
  // The parser stores 5.0, and also integers too large for 64 bits, as floating point, so both are
  // refused here. On a problem `out` keeps its old value.
  if (!value.is_number_integer()) return path + ": expected a whole number, got " + value.dump();
  if (value.is_number_unsigned()) {
    // Compared as unsigned before any conversion, since a value above the int64 range would turn
    // negative if cast first. For int32, 3000000000 exceeds 2147483647 and is refused.
    if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<Int>::max()))
      return path + ": " + value.dump() + " does not fit in " + (sizeof(Int) == 4 ? "int32" : "int64");
    out = static_cast<Int>(value.get<uint64_t>());
    return std::nullopt;
  }
  const int64_t number = value.get<int64_t>();
  // Parsed text gets here only with negative numbers, as the parser stores the others as unsigned.
  // For int32, -2147483648 still passes and -2147483649 does not; for int64 this test cannot fail.
  if (number < std::numeric_limits<Int>::min() || number > std::numeric_limits<Int>::max())
    return path + ": " + value.dump() + " does not fit in " + (sizeof(Int) == 4 ? "int32" : "int64");
  out = static_cast<Int>(number);
  return std::nullopt;
}

Problem ReadObject(const Json& value, const std::string& path) {
  if (!value.is_object()) return path + ": expected an object, got " + value.dump();
  return std::nullopt;
}

// Refuses keys the message does not have, so a misspelt field is never silently dropped.
Problem CheckKeys(const Json& object, const std::string& path,
                  std::initializer_list<std::string_view> known) {
  // An empty path stands for the save itself, so the message starts with the bare key there and
  // with something like "WorldProgression[0]." further down.
  for (const auto& [key, value] : object.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end())
      return (path.empty() ? "" : path + ".") + key + ": not a field of the save schema here";
  }
  return std::nullopt;
}

// Adds the fields given as "unknownFields" to `message`; they must be well-formed and of
// numbers the schema does not use there, or the game would read them as something else.
Problem ReadUnknownFields(const Json& object, const std::string& path, Schema known,
                          google::protobuf::MessageLite& message) {
  const auto found = object.find(kUnknownFields);
  if (found == object.end()) return std::nullopt;
  const std::string field = (path.empty() ? "" : path + ".") + kUnknownFields;
  if (!found->is_string()) return field + ": expected Base64 text, got " + found->dump();
  std::string bytes;
  if (!absl::Base64Unescape(found->get_ref<const std::string&>(), &bytes))
    return field + ": not valid Base64";
  std::string unknown;
  int knownNumber = 0;
  // The split runs first, so bytes it finds malformed are never merged. Its copy in `unknown` is
  // not used here; only its verdict and `knownNumber` matter.
  if (!SplitUnknownFields(bytes, known, unknown, knownNumber) || !message.MergeFromString(bytes))
    return field + ": the bytes are not fields in the wire format";
  // Such a field has been merged by now, but the returned problem makes the callers stop.
  if (knownNumber != 0)
    return field + ": holds field " + std::to_string(knownNumber) + ", which the schema knows here";
  return std::nullopt;
}

// A required key of a map entry.
const Json* Member(const Json& object, const char* key) {
  // The pointer leads into `object` and is valid only as long as that lives. A key given with the
  // value null is found too, so the caller's type check decides about it.
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

Problem ReadResult(const Json& value, const std::string& path, int& out) {
  // A number is taken even when the schema has no name for it, so that what ResultToJson wrote as
  // a bare number can be read back.
  if (value.is_number_integer()) return ReadInt(value, path, out);
  if (value.is_string()) {
    const std::string& name = value.get_ref<const std::string&>();
    Vellox::MatchResult parsed;
    if (Vellox::MatchResult_Parse(name, &parsed)) {
      out = parsed;
      return std::nullopt;
    }
    // The game's own spelling of the names is taken too.
    for (int result = Vellox::MatchResult_MIN; result <= Vellox::MatchResult_MAX; ++result) {
      // Relies on the game's enum and the schema's using the same numbers for the same results.
      if (MatchResultName(static_cast<MatchResult>(result)) == name) {
        out = result;
        return std::nullopt;
      }
    }
  }
  return path + ": " + value.dump() +
         " is not a MatchResult (NOT_PLAYED, LOST, WON_BRONZE, WON_SILVER, WON_GOLD)";
}

// An array of map entries; `readEntry` reads one and returns its key, duplicates are refused.
template <class ReadEntry>
Problem ReadEntries(const Json& value, const std::string& path, const char* keyName, ReadEntry readEntry) {
  if (!value.is_array()) return path + ": expected an array of entries, got " + value.dump();
  // Holds the keys of this one array only, so the same level number may appear under two worlds.
  std::set<int32_t> seen;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const std::string entryPath = path + "[" + std::to_string(i) + "]";
    const Json& entry = value[i];
    if (Problem problem = ReadObject(entry, entryPath)) return problem;
    const Json* keyValue = Member(entry, keyName);
    if (keyValue == nullptr) return entryPath + ": \"" + keyName + "\" is missing";
    int32_t key = 0;
    if (Problem problem = ReadInt(*keyValue, entryPath + "." + keyName, key)) return problem;
    // Checked before the entry is read: a second entry for a key would otherwise be read into the
    // message of the first.
    if (!seen.insert(key).second)
      return entryPath + "." + keyName + ": " + std::to_string(key) + " appears twice";
    // The callback gets the key already read, but has to name the key's field among its known
    // ones, as the whole entry goes to CheckKeys.
    if (Problem problem = readEntry(entry, entryPath, key)) return problem;
  }
  return std::nullopt;
}

Problem ReadWorld(const Json& entry, const std::string& path, Vellox::WorldData& world) {
  if (Problem problem = CheckKeys(entry, path, {kWorldKey, "LevelResult", kUnknownFields})) return problem;
  // Merging before the levels are read does no harm, because bytes that hold a known field are
  // refused.
  if (Problem problem = ReadUnknownFields(entry, path, kWorldFields, world)) return problem;
  const Json* levels = Member(entry, "LevelResult");
  if (levels == nullptr) return std::nullopt;  // a world without results is valid
  return ReadEntries(*levels, path + ".LevelResult", kLevelKey,
                     [&world](const Json& level, const std::string& levelPath, int32_t index) -> Problem {
                       if (Problem problem = CheckKeys(level, levelPath, {kLevelKey, kResultKey}))
                         return problem;
                       const Json* result = Member(level, kResultKey);
                       // A level has to state its result; a default would turn a forgotten value
                       // into a real one.
                       if (result == nullptr) return levelPath + ": \"" + kResultKey + "\" is missing";
                       // Wide enough for numbers the enum does not name, which the cast to the
                       // open enum below keeps.
                       int value = 0;
                       if (Problem problem = ReadResult(*result, levelPath + "." + kResultKey, value))
                         return problem;
                       (*world.mutable_levelresult())[index] = static_cast<Vellox::MatchResult>(value);
                       return std::nullopt;
                     });
}

Problem ReadPurchase(const Json& entry, const std::string& path, Vellox::StorePurchaseData& purchase) {
  // Runs first, so a misspelt optional field is reported and not taken as missing.
  if (Problem problem =
          CheckKeys(entry, path, {kItemKey, "LastPurchaseDay", "NumberOfTimes", kUnknownFields}))
    return problem;
  int32_t number = 0;
  // Without this key the field keeps its default of 0, as the purchase was newly made for this
  // entry.
  if (const Json* day = Member(entry, "LastPurchaseDay")) {
    if (Problem problem = ReadInt(*day, path + ".LastPurchaseDay", number)) return problem;
    purchase.set_lastpurchaseday(number);
  }
  if (const Json* times = Member(entry, "NumberOfTimes")) {
    if (Problem problem = ReadInt(*times, path + ".NumberOfTimes", number)) return problem;
    purchase.set_numberoftimes(number);
  }
  return ReadUnknownFields(entry, path, kPurchaseFields, purchase);
}

Problem ReadStore(const Json& value, Vellox::StoreData& store) {
  const std::string path = "StoreData";
  if (Problem problem = ReadObject(value, path)) return problem;
  if (Problem problem = CheckKeys(value, path, {"PurchaseData", kUnknownFields})) return problem;
  if (Problem problem = ReadUnknownFields(value, path, kStoreFields, store)) return problem;
  const Json* purchases = Member(value, "PurchaseData");
  // Store data without this key is still present in the save, only with no purchases.
  if (purchases == nullptr) return std::nullopt;
  return ReadEntries(*purchases, path + ".PurchaseData", kItemKey,
                     [&store](const Json& entry, const std::string& entryPath, int32_t item) {
                       // The index operator creates the purchase before it is read, so an entry
                       // with nothing but its item id still adds one with both numbers 0.
                       return ReadPurchase(entry, entryPath, (*store.mutable_purchasedata())[item]);
                     });
}

template <class Field>
Problem ReadIds(const Json& value, const std::string& path, Field& ids) {
  if (!value.is_array()) return path + ": expected an array of whole numbers, got " + value.dump();
  for (std::size_t i = 0; i < value.size(); ++i) {
    int32_t id = 0;
    if (Problem problem = ReadInt(value[i], path + "[" + std::to_string(i) + "]", id)) return problem;
    // Appends in the order of the array and drops no repeats; the list starts out empty because
    // SaveFromJson has cleared the save.
    ids.Add(id);
  }
  return std::nullopt;
}

}  // namespace

std::string SaveToJson(const PlayerGameData& save) {
  // This type of JSON object keeps the order of insertion, so the statements below set the order
  // of the fields in the text.
  Json json;
  json["Diamonds"] = save.diamonds();
  json["PowerUpMultipleQuantity"] = save.powerupmultiplequantity();
  json["PowerUpInstantQuantity"] = save.powerupinstantquantity();
  json["LuckyWheelSpins"] = save.luckywheelspins();
  json["LastRewardTime"] = save.lastrewardtime();
  json["LuckyWheelResetTime"] = save.luckywheelresettime();
  json["DaysLogged"] = save.dayslogged();
  json["LastDailyBonusDisplayTimestamp"] = save.lastdailybonusdisplaytimestamp();
  json["UnlockedIds"] = IdsToJson(save.unlockedids());
  json["EquippedBallSkin"] = save.equippedballskin();
  json["EquippedPaddleSkin"] = save.equippedpaddleskin();
  Json worlds = Json::array();
  for (const int32_t world : SortedKeys(save.worldprogression()))
    worlds.push_back(WorldToJson(world, save.worldprogression().at(world)));
  json["WorldProgression"] = std::move(worlds);
  // Null marks absent store data, as opposed to an object with an empty "PurchaseData" array, so
  // the difference survives a round trip.
  json["StoreData"] = save.has_storedata() ? StoreToJson(save.storedata()) : Json(nullptr);
  json["TutorialIds"] = IdsToJson(save.tutorialids());
  json["Localization"] = save.localization();
  json["IsLocalizationSet"] = save.islocalizationset();
  PutUnknownFields(save, kSaveFields, json);
  return json.dump(2) + "\n";
}

std::optional<std::string> SaveFromJson(std::string_view text, PlayerGameData& save) {
  // A key given twice in one object would silently lose one of its values: refused.
  std::vector<std::set<std::string>> keysOfOpenObjects;
  // Keeps the first repeat only; the parser goes on to the end, and the problem is returned
  // afterwards.
  std::optional<std::string> repeatedKey;
  const Json json = Json::parse(
      text,
      [&](int, nlohmann::json::parse_event_t event, Json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        // Each open object has its own set, with the innermost last. In {"a": {"b": 1}, "b": 2}
        // the two "b" keys fall into different sets and are no repeat.
        if (event == Event::object_start) keysOfOpenObjects.emplace_back();
        if (event == Event::object_end && !keysOfOpenObjects.empty()) keysOfOpenObjects.pop_back();
        if (event == Event::key && !keysOfOpenObjects.empty() && !repeatedKey &&
            !keysOfOpenObjects.back().insert(parsed.get<std::string>()).second)
          repeatedKey = parsed.get<std::string>();
        // Returning true keeps each parsed value; this callback only watches and filters nothing
        // out.
        return true;
      },
      /*allow_exceptions=*/false);
  // With exceptions turned off, a syntax error shows only as a discarded value, so this has to be
  // tested before `json` is used.
  if (json.is_discarded()) return std::string("the text is not valid JSON");
  if (repeatedKey) return *repeatedKey + ": given twice in one object";
  if (!json.is_object()) return "expected a JSON object (the save), got " + json.dump();
  if (Problem problem =
          CheckKeys(json, "",
                    {"Diamonds", "PowerUpMultipleQuantity", "PowerUpInstantQuantity", "LuckyWheelSpins",
                     "LastRewardTime", "LuckyWheelResetTime", "DaysLogged", "LastDailyBonusDisplayTimestamp",
                     "UnlockedIds", "EquippedBallSkin", "EquippedPaddleSkin", "WorldProgression", "StoreData",
                     "TutorialIds", "Localization", "IsLocalizationSet", kUnknownFields}))
    return problem;
  // The checks above leave the caller's message untouched when they fail. From here on its old
  // content is gone, and a key missing from the text means the field's default value.
  save.Clear();

  struct Int32Field {
    const char* name;
    void (PlayerGameData::*set)(int32_t);
  };
  // The name serves both as the key to look up and as the path in a problem. An entry here also
  // needs its name in the CheckKeys list above, or the key is refused before it is read.
  static constexpr Int32Field kInt32Fields[] = {
      {"Diamonds", &PlayerGameData::set_diamonds},
      {"PowerUpMultipleQuantity", &PlayerGameData::set_powerupmultiplequantity},
      {"PowerUpInstantQuantity", &PlayerGameData::set_powerupinstantquantity},
      {"LuckyWheelSpins", &PlayerGameData::set_luckywheelspins},
      {"DaysLogged", &PlayerGameData::set_dayslogged},
      {"EquippedBallSkin", &PlayerGameData::set_equippedballskin},
      {"EquippedPaddleSkin", &PlayerGameData::set_equippedpaddleskin},
      {"Localization", &PlayerGameData::set_localization},
  };
  for (const Int32Field& field : kInt32Fields) {
    const Json* value = Member(json, field.name);
    if (value == nullptr) continue;
    int32_t number = 0;
    if (Problem problem = ReadInt(*value, field.name, number)) return problem;
    (save.*field.set)(number);
  }
  struct Int64Field {
    const char* name;
    void (PlayerGameData::*set)(int64_t);
  };
  // A table of its own, because the setters take another type and ReadInt derives the allowed
  // range from the type of `number`.
  static constexpr Int64Field kInt64Fields[] = {
      {"LastRewardTime", &PlayerGameData::set_lastrewardtime},
      {"LuckyWheelResetTime", &PlayerGameData::set_luckywheelresettime},
      {"LastDailyBonusDisplayTimestamp", &PlayerGameData::set_lastdailybonusdisplaytimestamp},
  };
  for (const Int64Field& field : kInt64Fields) {
    const Json* value = Member(json, field.name);
    if (value == nullptr) continue;
    int64_t number = 0;
    if (Problem problem = ReadInt(*value, field.name, number)) return problem;
    (save.*field.set)(number);
  }
  if (const Json* value = Member(json, "IsLocalizationSet")) {
    // Only a real boolean is taken; 1 or "true" in quotes is refused.
    if (!value->is_boolean()) return "IsLocalizationSet: expected true or false, got " + value->dump();
    save.set_islocalizationset(value->get<bool>());
  }
  if (const Json* value = Member(json, "UnlockedIds")) {
    if (Problem problem = ReadIds(*value, "UnlockedIds", *save.mutable_unlockedids())) return problem;
  }
  if (const Json* value = Member(json, "TutorialIds")) {
    if (Problem problem = ReadIds(*value, "TutorialIds", *save.mutable_tutorialids())) return problem;
  }
  if (const Json* value = Member(json, "WorldProgression")) {
    if (Problem problem = ReadEntries(*value, "WorldProgression", kWorldKey,
                                      [&save](const Json& entry, const std::string& path, int32_t world) {
                                        // The world is created before its entry is read, so one
                                        // with no levels still exists in the map afterwards.
                                        return ReadWorld(entry, path,
                                                         (*save.mutable_worldprogression())[world]);
                                      }))
      return problem;
  }
  // Null and a missing key both leave the store data absent; mutable_storedata is called only for
  // another value, as the call itself makes it present.
  if (const Json* value = Member(json, "StoreData"); value != nullptr && !value->is_null()) {
    if (Problem problem = ReadStore(*value, *save.mutable_storedata())) return problem;
  }
  // The last step, so its outcome is that of the whole reading: no value means success.
  return ReadUnknownFields(json, "", kSaveFields, save);
}

}  // namespace vellomar
