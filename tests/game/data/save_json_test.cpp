#include "game/data/save_json.h"

#include <gtest/gtest.h>

#include <string>

#include "game/data/save_codec.h"
#include "support/late_game_save.h"

namespace vellomar {
namespace {

TEST(SaveJson, ALateGameSaveComesBackByteForByteAndPrintsTheSameTextAgain) {
  const PlayerGameData original = LateGameSave();
  const std::string json = SaveToJson(original);
  PlayerGameData reread;
  ASSERT_EQ(SaveFromJson(json, reread), std::nullopt);
  EXPECT_EQ(SerializeSave(reread), SerializeSave(original));
  EXPECT_EQ(EncodeSave(reread), EncodeSave(original));
  EXPECT_EQ(SaveToJson(reread), json);
  // Maps print in ascending key order, whatever order they were filled in.
  EXPECT_LT(json.find("\"world (0-based)\": 0"), json.find("\"world (0-based)\": 1"));
  EXPECT_LT(json.find("\"world (0-based)\": 1"), json.find("\"world (0-based)\": 2"));
  EXPECT_LT(json.find("\"itemId\": -77"), json.find("\"itemId\": 5"));
  EXPECT_NE(json.find("\"result\": 9"), std::string::npos);
  EXPECT_NE(json.find("\"LastDailyBonusDisplayTimestamp\": 4102444800"), std::string::npos);
}

TEST(SaveJson, AKnownFieldNumberUnderAnotherWireTypeTravelsAsAnUnknownField) {
  // The parser keeps such a field aside, as it keeps one it does not know, and writes it back:
  // so must the JSON. EquippedPaddleSkin (14) length-delimited; in a purchase entry,
  // NumberOfTimes (2) as a fixed32.
  const std::string purchase = std::string("\x08\x07\x15\x01\x02\x03\x04", 7);
  const std::string entry = std::string("\x08\x05\x12", 3) + char(purchase.size()) + purchase;
  const std::string store = std::string("\x0a", 1) + char(entry.size()) + entry;
  const std::string cases[] = {
      SerializeSave(FreshSave()) + std::string("\x72\x02\x08\x01", 4),
      SerializeSave(FreshSave()) + std::string("\x82\x01", 2) + char(store.size()) + store,
  };
  for (const std::string& bytes : cases) {
    PlayerGameData stored;
    ASSERT_TRUE(stored.ParseFromString(bytes));
    const std::string json = SaveToJson(stored);
    EXPECT_NE(json.find("unknownFields"), std::string::npos) << json;
    PlayerGameData reread;
    ASSERT_EQ(SaveFromJson(json, reread), std::nullopt) << json;
    EXPECT_EQ(SerializeSave(reread), SerializeSave(stored)) << json;
  }
}

TEST(SaveJson, PrintsEveryFieldByItsSchemaNameInFieldOrder) {
  PlayerGameData save = FreshSave();
  (*(*save.mutable_worldprogression())[0].mutable_levelresult())[4] = Vellox::WON_SILVER;
  save.add_unlockedids(7);
  EXPECT_EQ(SaveToJson(save), R"json({
  "Diamonds": 0,
  "PowerUpMultipleQuantity": 5,
  "PowerUpInstantQuantity": 5,
  "LuckyWheelSpins": 1,
  "LastRewardTime": 0,
  "LuckyWheelResetTime": 0,
  "DaysLogged": 0,
  "LastDailyBonusDisplayTimestamp": 0,
  "UnlockedIds": [
    7
  ],
  "EquippedBallSkin": 0,
  "EquippedPaddleSkin": 0,
  "WorldProgression": [
    {
      "world (0-based)": 0,
      "LevelResult": [
        {
          "level (0-based)": 4,
          "result": "WON_SILVER"
        }
      ]
    }
  ],
  "StoreData": null,
  "TutorialIds": [],
  "Localization": 0,
  "IsLocalizationSet": false
}
)json");
}

TEST(SaveJson, AnEmptyStoreDataStaysPresentAndAnAbsentOneStaysAbsent) {
  PlayerGameData save = FreshSave();
  save.mutable_storedata();
  PlayerGameData reread;
  ASSERT_EQ(SaveFromJson(SaveToJson(save), reread), std::nullopt);
  EXPECT_TRUE(reread.has_storedata());
  EXPECT_EQ(SerializeSave(reread), SerializeSave(save));  // the 3-byte empty field included
  ASSERT_EQ(SaveFromJson(SaveToJson(FreshSave()), reread), std::nullopt);
  EXPECT_FALSE(reread.has_storedata());
}

TEST(SaveJson, MissingFieldsAreZeroAndTheGameSpellingOfResultsIsTaken) {
  PlayerGameData save;
  const char* json = R"json({"Diamonds": 40, "WorldProgression": [{"world (0-based)": 1, "LevelResult": [
      {"level (0-based)": 0, "result": "WonGold"}, {"level (0-based)": 1, "result": 1}]}]})json";
  ASSERT_EQ(SaveFromJson(json, save), std::nullopt);
  EXPECT_EQ(save.diamonds(), 40);
  EXPECT_EQ(save.powerupmultiplequantity(), 0);
  EXPECT_FALSE(save.has_storedata());
  EXPECT_EQ(save.worldprogression().at(1).levelresult().at(0), Vellox::WON_GOLD);
  EXPECT_EQ(save.worldprogression().at(1).levelresult().at(1), Vellox::LOST);
}

struct RefusedCase {
  const char* name;
  const char* json;
  const char* message;  // the whole reason given
  friend void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }
};

const RefusedCase kRefused[] = {
    {"NotJson", R"json({"Diamonds": 4)json", "the text is not valid JSON"},
    {"KeyTwice", R"json({"Diamonds": 4, "StoreData": {"PurchaseData": [], "PurchaseData": []}})json",
     "PurchaseData: given twice in one object"},
    {"NotAnObject", "[1, 2]", "expected a JSON object (the save), got [1,2]"},
    {"MisspeltField", R"json({"Diamond": 4})json", "Diamond: not a field of the save schema here"},
    {"Fraction", R"json({"Diamonds": 4.5})json", "Diamonds: expected a whole number, got 4.5"},
    {"Text", R"json({"DaysLogged": "7"})json", "DaysLogged: expected a whole number, got \"7\""},
    {"PastInt32", R"json({"Diamonds": 2147483648})json", "Diamonds: 2147483648 does not fit in int32"},
    {"BelowInt32", R"json({"Localization": -2147483649})json",
     "Localization: -2147483649 does not fit in int32"},
    {"PastInt64", R"json({"LastRewardTime": 9223372036854775808})json",
     "LastRewardTime: 9223372036854775808 does not fit in int64"},
    {"NotABool", R"json({"IsLocalizationSet": 1})json", "IsLocalizationSet: expected true or false, got 1"},
    {"IdsNotAnArray", R"json({"UnlockedIds": 3})json",
     "UnlockedIds: expected an array of whole numbers, got 3"},
    {"IdNotANumber", R"json({"TutorialIds": [1, null]})json",
     "TutorialIds[1]: expected a whole number, got null"},
    {"WorldsAsAnObject", R"json({"WorldProgression": {"0": {}}})json",
     "WorldProgression: expected an array of entries, got {\"0\":{}}"},
    {"WorldWithoutIndex", R"json({"WorldProgression": [{"LevelResult": []}]})json",
     "WorldProgression[0]: \"world (0-based)\" is missing"},
    {"WorldTwice", R"json({"WorldProgression": [{"world (0-based)": 1}, {"world (0-based)": 1}]})json",
     "WorldProgression[1].world (0-based): 1 appears twice"},
    {"UnknownResult",
     R"json({"WorldProgression": [{"world (0-based)": 0, "LevelResult": [
         {"level (0-based)": 2, "result": "WON_PLATINUM"}]}]})json",
     "WorldProgression[0].LevelResult[0].result: \"WON_PLATINUM\" is not a MatchResult (NOT_PLAYED, LOST, "
     "WON_BRONZE, WON_SILVER, WON_GOLD)"},
    {"ResultWithoutValue",
     R"json({"WorldProgression": [{"world (0-based)": 0, "LevelResult": [{"level (0-based)": 2}]}]})json",
     "WorldProgression[0].LevelResult[0]: \"result\" is missing"},
    {"LevelPastInt32",
     R"json({"WorldProgression": [{"world (0-based)": 0, "LevelResult": [
         {"level (0-based)": 4294967296, "result": 1}]}]})json",
     "WorldProgression[0].LevelResult[0].level (0-based): 4294967296 does not fit in int32"},
    {"StoreNotAnObject", R"json({"StoreData": []})json", "StoreData: expected an object, got []"},
    {"PurchaseField", R"json({"StoreData": {"PurchaseData": [{"itemId": 3, "Times": 1}]}})json",
     "StoreData.PurchaseData[0].Times: not a field of the save schema here"},
    {"UnknownFieldsNotBase64", R"json({"unknownFields": "$$"})json", "unknownFields: not valid Base64"},
    // Field 1 hidden among the unknown fields would be read as Diamonds by the game.
    {"UnknownFieldsThatAreKnown", R"json({"unknownFields": "CAU="})json",
     "unknownFields: holds field 1, which the schema knows here"},
    {"UnknownFieldsInAWorldThatAreKnown",
     R"json({"WorldProgression": [{"world (0-based)": 0, "unknownFields": "CgA="}]})json",
     "WorldProgression[0].unknownFields: holds field 1, which the schema knows here"},
    {"UnknownFieldsCutOff", R"json({"unknownFields": "8AE="})json",
     "unknownFields: the bytes are not fields in the wire format"},
};

class SaveJsonRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(SaveJsonRefused, NamesTheFieldAndWhy) {
  PlayerGameData save;
  const std::optional<std::string> problem = SaveFromJson(GetParam().json, save);
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(*problem, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveJsonRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vellomar
