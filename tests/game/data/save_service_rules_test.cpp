#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "framework/core/log.h"
#include "game/data/history_point.h"
#include "game/data/save_codec.h"
#include "game/data/save_service.h"
#include "support/data_services_fixture.h"
#include "support/fake_clock.h"

namespace vellomar {
namespace {

class SaveServiceRules : public MemoryStoreTest {
 protected:
  SaveServiceRules() : _save(*ServiceProvider::GetService<SaveService>()) {
    _save.OnDiamondAmountUpdated.Register(
        Handler<int>::Lambda([this](int balance) { _announced.push_back(balance); }));
  }
  // What the store holds, read back as a save.
  PlayerGameData Stored() const {
    PlayerGameData stored;
    EXPECT_EQ(DecodeSave(_store.GetString(SaveService::PLAYER_KEY), stored), std::nullopt);
    return stored;
  }

  SaveService& _save;
  std::vector<int> _announced;
};

struct ResultCase {
  const char* name;
  std::vector<MatchResult> results;  // recorded one after the other for the same level
  MatchResult kept;
  friend void PrintTo(const ResultCase& c, std::ostream* out) { *out << c.name; }
};

const ResultCase kResults[] = {
    {"FirstResult", {MatchResult::Lost}, MatchResult::Lost},
    {"LostAfterGold", {MatchResult::WonGold, MatchResult::Lost}, MatchResult::WonGold},
    {"GoldAfterLost", {MatchResult::Lost, MatchResult::WonGold}, MatchResult::WonGold},
    {"BronzeAfterSilver", {MatchResult::WonSilver, MatchResult::WonBronze}, MatchResult::WonSilver},
    {"ClimbingUp",
     {MatchResult::Lost, MatchResult::WonBronze, MatchResult::WonSilver},
     MatchResult::WonSilver},
    {"SameAgain", {MatchResult::WonBronze, MatchResult::WonBronze}, MatchResult::WonBronze},
};

class LevelResults : public SaveServiceRules, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(LevelResults, KeepTheBetterResultAndSaveEveryTime) {
  for (const MatchResult result : GetParam().results) {
    ASSERT_TRUE(_store.Delete(SaveService::PLAYER_KEY));
    _save.SetLevelResult(2, 13, result);
    ASSERT_TRUE(_store.Has(SaveService::PLAYER_KEY).value) << "not saved after " << MatchResultName(result);
    EXPECT_EQ(SerializeSave(Stored()), SerializeSave(_save.PlayerData));
  }
  EXPECT_EQ(_save.GetLevelResult(2, 13), GetParam().kept);
  EXPECT_EQ(_save.GetLevelResult(2, 12), MatchResult::NotPlayed);
  EXPECT_EQ(_save.GetLevelResult(3, 13), MatchResult::NotPlayed);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelResults, ::testing::ValuesIn(kResults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveServiceRules, ComparingResultsLogsBothNames) {
  _save.SetLevelResult(0, 0, MatchResult::WonGold);
  LogCapture log;
  _save.SetLevelResult(0, 0, MatchResult::Lost);
  EXPECT_TRUE(log.Contains(LogLevel::Information, "WonGold Lost"));
}

struct ProgressionCase {
  const char* name;
  std::vector<MatchResult> levels;  // levels 0, 1, ... of world 1
  float expected;
  friend void PrintTo(const ProgressionCase& c, std::ostream* out) { *out << c.name; }
};

const ProgressionCase kProgressions[] = {
    {"AllGold", std::vector<MatchResult>(25, MatchResult::WonGold), 1.f},
    {"AllBronze", std::vector<MatchResult>(25, MatchResult::WonBronze), 0.25f},
    {"OneOfEach",
     {MatchResult::WonGold, MatchResult::WonSilver, MatchResult::WonBronze, MatchResult::Lost,
      MatchResult::NotPlayed},
     1.75f / 25.f},
    {"OnlyLost", {MatchResult::Lost, MatchResult::Lost}, 0.f},
};

class WorldProgression : public SaveServiceRules, public ::testing::WithParamInterface<ProgressionCase> {};

TEST_P(WorldProgression, WeighsTheMedalsOfTheWorld) {
  const auto& levels = GetParam().levels;
  for (int level = 0; level < static_cast<int>(levels.size()); ++level)
    _save.SetLevelResult(1, level, levels[level]);
  _save.SetLevelResult(0, 0, MatchResult::WonGold);  // other worlds do not count
  EXPECT_FLOAT_EQ(_save.GetWorldProgression(1), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldProgression, ::testing::ValuesIn(kProgressions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveServiceRules, WorldsWithoutEntriesHaveNoProgressAndStarsAddUpEverywhere) {
  EXPECT_EQ(_save.GetWorldProgression(4), 0.f);
  EXPECT_EQ(_save.GetTotalStars(), 0);
  _save.SetLevelResult(0, 0, MatchResult::WonGold);
  _save.SetLevelResult(0, 1, MatchResult::Lost);
  _save.SetLevelResult(2, 24, MatchResult::WonSilver);
  _save.SetLevelResult(5, 3, MatchResult::WonBronze);
  EXPECT_EQ(_save.GetTotalStars(), 3 + 0 + 2 + 1);
  EXPECT_EQ(_save.GetWorldProgression(4), 0.f);
}

TEST_F(SaveServiceRules, SpendingRefusesBelowTheCostWithoutASignal) {
  _save.UpdateDiamondCount(50);
  _announced.clear();
  EXPECT_FALSE(_save.SpendDiamonds(51));
  EXPECT_EQ(_save.PlayerData.diamonds(), 50);
  EXPECT_TRUE(_announced.empty());
  EXPECT_TRUE(_save.SpendDiamonds(50));
  EXPECT_EQ(_save.PlayerData.diamonds(), 0);
  EXPECT_EQ(_announced, std::vector<int>{0});
}

TEST_F(SaveServiceRules, DiamondChangesAreAnnouncedWithTheNewBalanceAndUnbounded) {
  _save.UpdateDiamondCount(8);
  _save.UpdateDiamondCount(0);
  _save.UpdateDiamondCount(-20);
  EXPECT_EQ(_announced, (std::vector<int>{8, 8, -12}));
  EXPECT_EQ(_save.PlayerData.diamonds(), -12);
  EXPECT_FALSE(_store.Has(SaveService::PLAYER_KEY).value);  // the caller saves
}

constexpr int32_t kMaxCount = std::numeric_limits<int32_t>::max();

struct FullCounterCase {
  const char* name;
  const char* stored;  // a save whose counter is at the largest value already
  void (*addOne)(SaveService& save);
  int32_t (*counter)(const PlayerGameData& data);
  friend void PrintTo(const FullCounterCase& c, std::ostream* out) { *out << c.name; }
};

const FullCounterCase kFullCounters[] = {
    {"Diamonds", "CP////8HEAUYBSAB", [](SaveService& save) { save.UpdateDiamondCount(1); },
     [](const PlayerGameData& data) { return data.diamonds(); }},
    {"DiamondReward", "CP////8HEAUYBSAB",
     [](SaveService& save) { save.AddReward(RewardType::Diamond, 0, 50); },
     [](const PlayerGameData& data) { return data.diamonds(); }},
    {"SplitPowerUps",
     "EP////8HGAUgAQ==", [](SaveService& save) { save.AddReward(RewardType::PowerUpMultiple, 0, 1); },
     [](const PlayerGameData& data) { return data.powerupmultiplequantity(); }},
    {"PurchasesToday",
     "EAUYBSABggEOCgwIBxIICGQQ/////wc=", [](SaveService& save) { save.AddItemPurchasedToday(7, 100); },
     [](const PlayerGameData& data) { return data.storedata().purchasedata().at(7).numberoftimes(); }},
};

class FullCounters : public SaveServiceRules, public ::testing::WithParamInterface<FullCounterCase> {};

TEST_P(FullCounters, StayAtTheLargestValueInsteadOfTurningNegative) {
  ASSERT_TRUE(_store.SetString(SaveService::PLAYER_KEY, GetParam().stored));
  _save.Load();
  ASSERT_EQ(GetParam().counter(_save.PlayerData), kMaxCount);
  GetParam().addOne(_save);
  EXPECT_EQ(GetParam().counter(_save.PlayerData), kMaxCount);
  ASSERT_TRUE(_save.Save());
  EXPECT_EQ(_store.GetString(SaveService::PLAYER_KEY), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, FullCounters, ::testing::ValuesIn(kFullCounters),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveServiceRules, TheInstantPowerUpStockAndANegativeBalanceStopAtTheirLimitsToo) {
  _save.PlayerData.set_powerupinstantquantity(kMaxCount - 1);
  _save.AddReward(RewardType::PowerUpInstante, 0, 5);
  EXPECT_EQ(_save.PlayerData.powerupinstantquantity(), kMaxCount);
  _save.PlayerData.set_diamonds(std::numeric_limits<int32_t>::min() + 1);
  _save.UpdateDiamondCount(-2);
  EXPECT_EQ(_save.PlayerData.diamonds(), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(_announced.back(), std::numeric_limits<int32_t>::min());
}

TEST_F(SaveServiceRules, RewardsGoWhereTheirTypeSays) {
  const int32_t ball = NameHash("BallSkin2");
  const int32_t paddle = NameHash("PaddleSkin3");
  _save.AddReward(RewardType::Diamond, 0, 40);
  _save.AddReward(RewardType::Ball, ball, 9);
  _save.AddReward(RewardType::Paddle, paddle, 1);
  _save.AddReward(RewardType::Ball, ball, 1);  // already owned
  _save.AddReward(RewardType::PowerUpMultiple, 0, 3);
  _save.AddReward(RewardType::PowerUpInstante, 0, 2);
  EXPECT_EQ(_save.PlayerData.diamonds(), 40);
  EXPECT_EQ(_announced, std::vector<int>{40});
  EXPECT_EQ(
      std::vector<int32_t>(_save.PlayerData.unlockedids().begin(), _save.PlayerData.unlockedids().end()),
      (std::vector<int32_t>{ball, paddle}));
  EXPECT_EQ(_save.PlayerData.powerupmultiplequantity(), 5 + 3);
  EXPECT_EQ(_save.PlayerData.powerupinstantquantity(), 5 + 2);
}

TEST_F(SaveServiceRules, PurchaseCountersStartOverOnANewDay) {
  FakeClock clock(MakeUtcTime(2026, 12, 23, 23, 59, 59));
  const int32_t pack = NameHash("PowerUpPack");
  const int today = DaysSinceHistoryPoint(Clock::UtcNow());
  EXPECT_EQ(_save.GetNumberOfTimesItemWasPurchasedToday(pack, today), 0);
  _save.AddItemPurchasedToday(pack, today);
  _save.AddItemPurchasedToday(pack, today);
  EXPECT_EQ(_save.GetNumberOfTimesItemWasPurchasedToday(pack, today), 2);
  EXPECT_EQ(_save.GetNumberOfTimesItemWasPurchasedToday(NameHash("Other"), today), 0);

  clock.Advance(std::chrono::seconds(1));  // midnight UTC
  const int tomorrow = DaysSinceHistoryPoint(Clock::UtcNow());
  ASSERT_EQ(tomorrow, today + 1);
  EXPECT_EQ(_save.GetNumberOfTimesItemWasPurchasedToday(pack, tomorrow), 0);
  _save.AddItemPurchasedToday(pack, tomorrow);
  EXPECT_EQ(_save.GetNumberOfTimesItemWasPurchasedToday(pack, tomorrow), 1);
  EXPECT_EQ(_save.PlayerData.storedata().purchasedata().at(pack).lastpurchaseday(), tomorrow);
}

TEST_F(SaveServiceRules, TutorialsAreRecordedOnceAndAnnouncedOnce) {
  int updates = 0;
  _save.OnTutorialUpdated.Register(Handler<>::Lambda([&updates] { ++updates; }));
  EXPECT_FALSE(_save.GetTutorialViewed(TutorialIds::HasPlayedBefore));
  _save.SetTutorialViewed(TutorialIds::HasPlayedBefore);
  _save.SetTutorialViewed(TutorialIds::HasPlayedBefore);
  EXPECT_TRUE(_save.GetTutorialViewed(TutorialIds::HasPlayedBefore));
  EXPECT_EQ(_save.PlayerData.tutorialids_size(), 1);
  EXPECT_EQ(updates, 1);
}

struct HistoryCase {
  UtcTime time;
  int64_t seconds;
  int32_t day;
};

TEST(HistoryPoint, CountsWholeSecondsAndDaysFromTheStartOf2022) {
  const HistoryCase cases[] = {
      {MakeUtcTime(2022, 1, 1), 0, 0},
      {MakeUtcTime(2022, 1, 1, 23, 59, 59), 86399, 0},
      {MakeUtcTime(2022, 1, 2), 86400, 1},
      {MakeUtcTime(2023, 1, 1, 0, 1, 0), 365 * 86400 + 60, 365},
      {MakeUtcTime(2022, 1, 1) + std::chrono::milliseconds(1999), 1, 0},
  };
  for (const HistoryCase& c : cases) {
    EXPECT_EQ(SecondsSinceHistoryPoint(c.time), c.seconds);
    EXPECT_EQ(DaysSinceHistoryPoint(c.time), c.day);
  }
}

}  // namespace
}  // namespace vellomar
