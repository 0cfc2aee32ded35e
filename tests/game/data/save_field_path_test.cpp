/*
 * Tests reading a single value out of a save by a textual path such as
 * "WorldProgression[0].LevelResult[3]". ReadSaveField returns either a value with its kind and
 * number or an error text, and the two tables cover one outcome each over the same sample save.
 * Results, flags and presence all come back as plain numbers, so the kind tells them apart. The
 * last test covers translation between result names and numbers.
 */
#include "game/data/save_field_path.h"

#include <gtest/gtest.h>

#include <string>

#include "game/data/save_codec.h"

namespace vellomar {
namespace {

// Starts from a fresh save because the cases also read a default, PowerUpInstantQuantity 5. Keys
// and ids include negative ones, which a path must accept inside its brackets.
PlayerGameData SampleSave() {
  PlayerGameData save = FreshSave();
  save.set_diamonds(42);
  // Too large for 32 bits, so a reader that narrowed the number would fail here.
  save.set_lastrewardtime(int64_t{5'000'000'000});
  save.set_islocalizationset(true);
  save.add_unlockedids(-7);
  save.add_unlockedids(11);
  (*(*save.mutable_worldprogression())[0].mutable_levelresult())[3] = Vellox::WON_GOLD;
  (*(*save.mutable_worldprogression())[0].mutable_levelresult())[1] = Vellox::LOST;
  (*save.mutable_worldprogression())[2];  // a world without results
  auto& purchase = (*save.mutable_storedata()->mutable_purchasedata())[-99];
  purchase.set_lastpurchaseday(1400);
  purchase.set_numberoftimes(2);
  return save;
}

struct PathCase {
  const char* path;
  SaveFieldValue::Kind kind;
  int64_t number;
};

TEST(SaveFieldPath, ReadsFieldsBySchemaPath) {
  using Kind = SaveFieldValue::Kind;
  // A map key that is not there reads as its default: world 7 has no entry, yet its level 0 gives
  // result 0. Lists differ: an index past their end is an error, as the next test shows. World 2
  // has no results but still counts, so WorldProgression.Count is 2.
  const PathCase cases[] = {
      {"Diamonds", Kind::Number, 42},
      {"PowerUpInstantQuantity", Kind::Number, 5},
      {"LastRewardTime", Kind::Number, 5'000'000'000},
      {"Localization", Kind::Number, 0},
      {"IsLocalizationSet", Kind::Boolean, 1},
      {"UnlockedIds[0]", Kind::Number, -7},
      {"UnlockedIds[1]", Kind::Number, 11},
      {"UnlockedIds.Count", Kind::Number, 2},
      {"TutorialIds.Count", Kind::Number, 0},
      {"WorldProgression.Count", Kind::Number, 2},
      {"WorldProgression[0].LevelResult[3]", Kind::Result, 4},
      {"WorldProgression[0].LevelResult[1]", Kind::Result, 1},
      {"WorldProgression[0].LevelResult[2]", Kind::Result, 0},
      {"WorldProgression[0].LevelResult.Count", Kind::Number, 2},
      {"WorldProgression[2].LevelResult.Count", Kind::Number, 0},
      {"WorldProgression[7].LevelResult[0]", Kind::Result, 0},
      {"StoreData", Kind::Presence, 1},
      {"StoreData.PurchaseData.Count", Kind::Number, 1},
      {"StoreData.PurchaseData[-99].LastPurchaseDay", Kind::Number, 1400},
      {"StoreData.PurchaseData[-99].NumberOfTimes", Kind::Number, 2},
      {"StoreData.PurchaseData[5].NumberOfTimes", Kind::Number, 0},
  };
  // Being const, the save cannot gain an entry when a missing key is read, which would upset the
  // counts.
  const PlayerGameData save = SampleSave();
  for (const PathCase& c : cases) {
    const SaveFieldRead read = ReadSaveField(save, c.path);
    // Must stop the test on failure, since the lines below dereference the value.
    ASSERT_TRUE(read.value.has_value()) << c.path << ": " << read.error;
    EXPECT_EQ(read.value->kind, c.kind) << c.path;
    EXPECT_EQ(read.value->number, c.number) << c.path;
  }
  EXPECT_EQ(ReadSaveField(FreshSave(), "StoreData").value->number, 0) << "absent in a fresh save";
}

TEST(SaveFieldPath, RefusesWhatTheSchemaDoesNotHaveNamingWhy) {
  // `why` needs to be just a part of the error text. Field names are case-sensitive, so "diamonds"
  // is refused where "Diamonds" is found.
  const struct {
    const char* path;
    const char* why;
  } cases[] = {
      {"Gems", "the save has no field \"Gems\""},
      {"diamonds", "no field"},
      {"Diamonds[0]", "Diamonds is a single number"},
      {"Diamonds.Count", "single number"},
      {"UnlockedIds", "UnlockedIds needs an index, [I] counted from 0, or .Count"},
      {"UnlockedIds[2]", "UnlockedIds has 2 entries, so no index 2 (indices count from 0)"},
      {"UnlockedIds[-1]", "no index -1"},
      {"UnlockedIds[x]", "not a path"},
      {"UnlockedIds[0", "not a path"},
      {"WorldProgression[0].Levels[3]", "WorldProgression[W] has one field, LevelResult"},
      {"WorldProgression[0]", "has one field, LevelResult"},
      {"WorldProgression[0].LevelResult", "LevelResult needs a level index"},
      {"WorldProgression[0].LevelResult[3].Medal", "a level's result has no fields"},
      {"StoreData.PurchaseData[-99]", "has the fields LastPurchaseDay and NumberOfTimes"},
      {"StoreData.Purchases", "StoreData has one field, PurchaseData"},
      {"Diamonds.", "not a path"},
      {"", "no field"},
  };
  const PlayerGameData save = SampleSave();
  for (const auto& c : cases) {
    const SaveFieldRead read = ReadSaveField(save, c.path);
    EXPECT_FALSE(read.value.has_value()) << c.path;
    EXPECT_NE(read.error.find(c.why), std::string::npos) << c.path << ": " << read.error;
  }
}

TEST(SaveFieldPath, ResultNamesOfTheSchemaAndOfTheGame) {
  // Both spellings lead to the same number, but a bare "GOLD" belongs to neither and gives
  // nullopt. ResultSchemaName goes the other way and answers in the schema's spelling.
  EXPECT_EQ(ParseResultName("WON_SILVER"), 3);
  EXPECT_EQ(ParseResultName("WonSilver"), 3);
  EXPECT_EQ(ParseResultName("NotPlayed"), 0);
  EXPECT_EQ(ParseResultName("GOLD"), std::nullopt);
  EXPECT_EQ(ResultSchemaName(4), "WON_GOLD");
}

}  // namespace
}  // namespace vellomar
