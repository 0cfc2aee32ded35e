/*
 * Drives RewardService through the daily cycle and the lucky wheel under a clock that the tests
 * move by hand. The fixture builds and installs an economy of four shop skins, seven daily rewards
 * and eight wheel slots. Results are then read from the live player data, the stored save, the
 * popup queue and the UI states. Some tests write the player data directly to place the cycle at a
 * given day, and the service's next answer has to follow it.
 */
#include "game/economy/reward_service.h"

#include <gtest/gtest.h>

#include <limits>

#include "economy_fixture.h"
#include "game/data/history_point.h"
#include "game/economy/game_store_service.h"
#include "platform/time/random.h"

namespace vellomar {
namespace {

class RewardServiceTest : public EconomyTest {
 protected:
  RewardServiceTest() {
    // The addresses are kept while more entries are added, so a reference returned by Add must
    // stay valid across later calls.
    _ball = &_economy.Add("Ball_First", RewardType::Ball);
    _shopBall = &_economy.Add("Ball_Shop", RewardType::Ball);
    _paddle = &_economy.Add("Paddle_First", RewardType::Paddle);
    _shopPaddle = &_economy.Add("Paddle_Shop", RewardType::Paddle);
    ShopConfig& shop = _economy.config->ShopConfig;
    // Order on the page matters: the first skin of a page is the one the player starts with, so
    // the second stays unowned until a claim or an unlock.
    TestEconomy::On(shop.SkinsPage, *_ball);
    TestEconomy::On(shop.SkinsPage, *_shopBall);
    TestEconomy::On(shop.RacketPage, *_paddle);
    TestEconomy::On(shop.RacketPage, *_shopPaddle);
    // Seven days: diamonds, a split pack, the shop's ball skin, diamonds, the shop's paddle, ...
    const char* names[] = {"Day1", "Day2", "Day3", "Day4", "Day5", "Day6", "Day7"};
    for (int i = 0; i < 7; ++i) {
      // Quantities run from 10 to 70. The type changes below leave diamonds at indices 0, 3, 5 and
      // 6.
      Reward& day = _economy.Add(names[i], RewardType::Diamond, 10 * (i + 1));
      if (i == 1) day.Type = RewardType::PowerUpMultiple;
      if (i == 2 || i == 4) {
        day.Type = i == 2 ? RewardType::Ball : RewardType::Paddle;
        // With the custom identity a claim unlocks the shop's skin, not an identity made from the
        // day's own name.
        day.IsCustomId = true;
        day.IdReference = i == 2 ? _shopBall : _shopPaddle;
      }
      TestEconomy::On(_economy.config->DailyRewards.DailyRewardsBank, day);
      _days.push_back(&day);
    }
    for (int i = 0; i < 8; ++i) {
      Reward& slot = _economy.Add("Slot" + std::to_string(i), RewardType::Diamond, i + 1);
      TestEconomy::On(_economy.config->LuckyWheel.WheelRewards, slot);
      _slots.push_back(&slot);
    }
    Install(_economy);
  }

  RewardService& Rewards() { return *ServiceProvider::GetService<RewardService>(); }
  // Gives the present in the unit of the save. It equals a stored time only while the clock hasn't
  // moved since that time was written.
  int64_t StoredSecondsNow() { return SecondsSinceHistoryPoint(Clock::UtcNow()); }

  TestEconomy _economy;
  Reward* _ball;
  Reward* _shopBall;
  Reward* _paddle;
  Reward* _shopPaddle;
  std::vector<Reward*> _days;
  std::vector<Reward*> _slots;
};

TEST_F(RewardServiceTest, FreshSaveCanClaimAtOnce) {
  RewardService& rewards = Rewards();
  EXPECT_TRUE(rewards.IsDailyRewardAvaliable());
  EXPECT_EQ(rewards.GetRewardIndex(), 0);
  EXPECT_TRUE(rewards.IsDailyRewardClaimable(0));
  EXPECT_FALSE(rewards.IsDailyRewardClaimable(1));
  EXPECT_EQ(rewards.GetDailyRewardList().Rewards.size(), 7u);
}

TEST_F(RewardServiceTest, ClaimGrantsSavesAndOpensThePopup) {
  RewardService& rewards = Rewards();
  int claimed = 0;
  rewards.OnDailyRewardClaimed.Register(Handler<>::Lambda([&] { ++claimed; }));
  const int diamonds = Data().diamonds();
  rewards.ClaimDailyReward(*_days[0]);
  EXPECT_EQ(Data().diamonds(), diamonds + 10);
  EXPECT_EQ(Data().dayslogged(), 1);
  EXPECT_EQ(Data().lastrewardtime(), StoredSecondsNow());
  // The stored copy is checked apart from the live data because a claim writes the save itself,
  // which a wheel spin does not.
  EXPECT_EQ(Stored().diamonds(), diamonds + 10);
  EXPECT_EQ(UIRewardPopupQueue::Current().Reward, _days[0]);
  EXPECT_EQ(UIRewardPopupQueue::Current().Amount, 10);
  EXPECT_FALSE(UIRewardPopupQueue::Current().OfferDoubleRewards);
  EXPECT_TRUE(StateActive(UIStates::RewardPopUp));
  EXPECT_EQ(claimed, 1);

  // Claimed: nothing more today.
  EXPECT_FALSE(rewards.IsDailyRewardAvaliable());
  // A claim during the wait is ignored: neither the day count nor the event moves.
  rewards.ClaimDailyReward(*_days[1]);
  EXPECT_EQ(Data().dayslogged(), 1);
  EXPECT_EQ(claimed, 1);
}

TEST_F(RewardServiceTest, NextRewardComesTwentyFourHoursAfterTheClaim) {
  // Claiming at 23:00 puts midnight one hour later, so the first case shows that a new date is not
  // enough. At 23:59:59 after the claim the reward still waits; at exactly 24 hours it is open.
  _clock.Set(MakeUtcTime(2026, 12, 23, 23, 0, 0));
  RewardService& rewards = Rewards();
  rewards.ClaimDailyReward(*_days[0]);
  struct Case {
    UtcTime at;
    bool available;
  };
  const Case cases[] = {{MakeUtcTime(2026, 12, 24, 0, 0, 0), false},
                        {MakeUtcTime(2026, 12, 24, 22, 59, 59), false},
                        {MakeUtcTime(2026, 12, 24, 23, 0, 0), true},
                        {MakeUtcTime(2026, 12, 30, 8, 0, 0), true}};
  for (const Case& c : cases) {
    _clock.Set(c.at);
    EXPECT_EQ(rewards.IsDailyRewardAvaliable(), c.available) << ToDateTime(c.at).hour;
  }
  // Missed days do not move the cycle.
  EXPECT_EQ(rewards.GetRewardIndex(), 1);
}

TEST_F(RewardServiceTest, CycleWrapsToTheFirstReward) {
  RewardService& rewards = Rewards();
  Data().set_dayslogged(7);
  EXPECT_EQ(rewards.GetRewardIndex(), 0);
  Data().set_dayslogged(13);
  EXPECT_EQ(rewards.GetRewardIndex(), 6);
}

TEST_F(RewardServiceTest, DaysLoggedAtEitherLimitOfASaveStillGiveAnEntryOfTheCycle) {
  struct Case {
    int32_t daysLogged;
    // A C++ remainder takes the sign of the dividend, so the expected index is the remainder moved
    // into 0 to 6: -1 % 7 is -1, and -1 + 7 gives 6.
    int index;
    // A claim adds one, except at kMax, where the count stays put because adding would overflow.
    int32_t afterClaim;
  };
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // kMax % 7 == 1 and kMin % 7 == -2, so the cycle stands at 1 and at 5.
  const Case cases[] = {{kMax, 1, kMax}, {kMax - 1, 0, kMax}, {-1, 6, 0}, {kMin, 5, kMin + 1}};
  RewardService& rewards = Rewards();
  for (const Case& c : cases) {
    Data().set_dayslogged(c.daysLogged);
    EXPECT_EQ(rewards.GetRewardIndex(), c.index) << c.daysLogged;
    ASSERT_TRUE(rewards.IsDailyRewardAvaliable()) << c.daysLogged;
    rewards.ClaimDailyReward(*_days[static_cast<std::size_t>(c.index)]);
    EXPECT_EQ(Data().dayslogged(), c.afterClaim) << c.daysLogged;
    // Each claim starts a new wait, so without this step the next case would not be available.
    _clock.Advance(std::chrono::hours{24});
  }
}

TEST_F(RewardServiceTest, BallRewardIsEquippedAndPaddleRewardOnlyOwned) {
  RewardService& rewards = Rewards();
  GameStoreService& store = *ServiceProvider::GetService<GameStoreService>();
  // The day count is still 0 here, yet the third entry is granted: a claim gives the entry it is
  // handed and does not compare it with the current index.
  rewards.ClaimDailyReward(*_days[2]);
  EXPECT_TRUE(store.IsItemPurchased(*_shopBall)) << "recognised as the shop's skin";
  EXPECT_TRUE(store.IsEquipped(*_shopBall));
  EXPECT_EQ(Stored().equippedballskin(), _shopBall->ID());
  _clock.Advance(std::chrono::hours{24});
  rewards.ClaimDailyReward(*_days[4]);
  EXPECT_TRUE(store.IsItemPurchased(*_shopPaddle));
  EXPECT_FALSE(store.IsEquipped(*_shopPaddle));
  EXPECT_TRUE(store.IsEquipped(*_paddle));
}

TEST_F(RewardServiceTest, OwnedSkinInTheCycleIsPassedOver) {
  RewardService& rewards = Rewards();
  Save().SetIdUnlocked(_shopBall->ID());  // bought in the shop before its daily turn came
  // Count 2 stands at index 2, the ball skin just unlocked, so the cycle moves on to index 3.
  Data().set_dayslogged(2);
  EXPECT_EQ(rewards.GetRewardIndex(), 3);
  EXPECT_FALSE(rewards.IsDailyRewardClaimable(2));
  EXPECT_TRUE(rewards.IsDailyRewardClaimable(3));
  rewards.ClaimDailyReward(*_days[3]);
  // Past the claimed entry and the skipped one: the next day gives the fifth reward.
  EXPECT_EQ(Data().dayslogged(), 4);
  _clock.Advance(std::chrono::hours{24});
  EXPECT_EQ(rewards.GetRewardIndex(), 4);

  // With every skin of the cycle owned the cycle still runs through the rest, and wraps.
  Save().SetIdUnlocked(_shopPaddle->ID());
  // The count is still 4, and index 4 is now the owned paddle, so the answer moves to 5 without a
  // claim.
  EXPECT_EQ(rewards.GetRewardIndex(), 5);
  Data().set_dayslogged(9);  // index 2 in the cycle, owned
  EXPECT_EQ(rewards.GetRewardIndex(), 3);
}

TEST_F(RewardServiceTest, EveryEntryOwnedLeavesNothingClaimable) {
  TestEconomy skinsOnly;
  Reward& only = skinsOnly.Add("Ball_Only", RewardType::Ball);
  TestEconomy::On(skinsOnly.config->ShopConfig.SkinsPage, only);
  TestEconomy::On(skinsOnly.config->ShopConfig.RacketPage, skinsOnly.Add("Paddle_Only", RewardType::Paddle));
  TestEconomy::On(skinsOnly.config->DailyRewards.DailyRewardsBank, only);
  // Replaces the economy installed by the fixture, and has to come before the service is fetched
  // below. The local economy must outlive the calls made on it.
  Install(skinsOnly);
  RewardService& rewards = Rewards();  // the store unlocks the first skin: the one daily entry
  // Index 0 is returned even though nothing can be claimed, so the index alone does not mean that
  // a reward is on offer.
  EXPECT_EQ(rewards.GetRewardIndex(), 0);
  EXPECT_FALSE(rewards.IsDailyRewardClaimable(0));
}

TEST_F(RewardServiceTest, DailyScreenOpensByItselfOncePerLocalDay) {
  // Ten hours of offset pull the local day and the UTC date apart both ways: 22:00 UTC on the 22nd
  // and 10:00 UTC on the 23rd share a local day, while 14:30 UTC on the 23rd already belongs to
  // the next one.
  _clock.SetUtcOffset(std::chrono::hours{10});
  _clock.Set(MakeUtcTime(2026, 12, 22, 22, 0, 0));  // 08:00 on the 23rd where the player is
  RewardService& rewards = Rewards();
  rewards.SignalDailyReward();  // first run: only noted
  EXPECT_FALSE(StateActive(UIStates::DailyRewards));
  // This time counts from the clock's own epoch, unlike the claim and wheel times, which count
  // from the history point. The two kinds can't be compared directly.
  const int64_t firstRun = Data().lastdailybonusdisplaytimestamp();
  EXPECT_EQ(firstRun,
            std::chrono::duration_cast<std::chrono::seconds>(Clock::UtcNow().time_since_epoch()).count());
  EXPECT_EQ(Stored().lastdailybonusdisplaytimestamp(), firstRun);

  _clock.Set(MakeUtcTime(2026, 12, 23, 10, 0, 0));  // 20:00 the same local day, a new UTC date
  rewards.SignalDailyReward();
  EXPECT_FALSE(StateActive(UIStates::DailyRewards));

  _clock.Set(MakeUtcTime(2026, 12, 23, 14, 30, 0));  // 00:30 on the 24th, local
  rewards.SignalDailyReward();
  EXPECT_TRUE(StateActive(UIStates::DailyRewards));
  EXPECT_GT(Stored().lastdailybonusdisplaytimestamp(), firstRun);

  // Opened today: not again, though the reward is still waiting.
  ServiceProvider::GetService<UIStateService>()->SetState(UIStates::DailyRewards, false);  // closed
  // From 00:30 to 03:30 local time, so still the 24th.
  _clock.Advance(std::chrono::hours{3});
  rewards.SignalDailyReward();
  EXPECT_FALSE(StateActive(UIStates::DailyRewards));
}

TEST_F(RewardServiceTest, DailyScreenWaitsWhenNothingIsClaimable) {
  RewardService& rewards = Rewards();
  rewards.SignalDailyReward();
  rewards.ClaimDailyReward(*_days[0]);
  _clock.Advance(std::chrono::hours{14});  // the next day, but less than 24 hours after the claim
  const int64_t noted = Data().lastdailybonusdisplaytimestamp();
  rewards.SignalDailyReward();
  EXPECT_FALSE(StateActive(UIStates::DailyRewards));
  // A refused opening must leave the noted time alone. Noting it here would use up this local day,
  // and the call ten hours later, on the same day, would not open the screen.
  EXPECT_EQ(Data().lastdailybonusdisplaytimestamp(), noted);
  _clock.Advance(std::chrono::hours{10});
  rewards.SignalDailyReward();
  EXPECT_TRUE(StateActive(UIStates::DailyRewards));
}

TEST_F(RewardServiceTest, WheelRenewsToOneSpinADayAfterTheSpin) {
  RewardService& rewards = Rewards();
  EXPECT_EQ(rewards.GetLuckyWheelSpinsRemaining(), 1);
  std::vector<int> animated;
  rewards.SetLuckyWheelAnimation.Register(Handler<int>::Lambda([&](int slot) { animated.push_back(slot); }));
  const Reward* won = rewards.GetNextRandomLuckyWheelItem();
  ASSERT_EQ(animated.size(), 1u);
  ASSERT_GE(animated[0], 0);
  ASSERT_LT(animated[0], 8);
  // The slot sent to the animation and the reward returned must be the same draw, or the wheel
  // would stop on something other than what was won.
  EXPECT_EQ(won, _slots[static_cast<std::size_t>(animated[0])]);
  EXPECT_EQ(Data().luckywheelresettime(), StoredSecondsNow());
  EXPECT_EQ(Stored().luckywheelspins(), 1) << "a spin is not saved by itself";

  const UtcTime spun = Clock::UtcNow();
  struct Case {
    std::chrono::seconds after;
    // Missed days do not add up: five days after the spin there is one spin, not five.
    int spins;
  };
  const Case cases[] = {{std::chrono::seconds{0}, 0},
                        {std::chrono::hours{23} + std::chrono::minutes{59} + std::chrono::seconds{59}, 0},
                        {std::chrono::hours{24}, 1},
                        {std::chrono::hours{24 * 5}, 1}};
  for (const Case& c : cases) {
    _clock.Set(spun + c.after);
    // Asking three times shows that the query neither spends a spin nor adds another once it has
    // renewed the count.
    for (int call = 0; call < 3; ++call) EXPECT_EQ(rewards.GetLuckyWheelSpinsRemaining(), c.spins);
  }
}

TEST_F(RewardServiceTest, SpinWithoutASpinLeftDoesNotStopTheRenewal) {
  RewardService& rewards = Rewards();
  rewards.GetNextRandomLuckyWheelItem();
  // The count is already 0 here. The extra spin must leave it at a value from which the renewal
  // still reaches 1.
  rewards.GetNextRandomLuckyWheelItem();  // a second tap before the button turned off
  EXPECT_EQ(rewards.GetLuckyWheelSpinsRemaining(), 0);
  _clock.Advance(std::chrono::hours{24});
  EXPECT_EQ(rewards.GetLuckyWheelSpinsRemaining(), 1);
}

TEST_F(RewardServiceTest, WheelDrawsEverySlot) {
  RewardService& rewards = Rewards();
  Random::Seed(7);
  std::vector<int> hits(8, 0);
  rewards.SetLuckyWheelAnimation.Register(
      Handler<int>::Lambda([&](int slot) { ++hits[static_cast<std::size_t>(slot)]; }));
  // The draws go on after the one spin is used up, so drawing does not depend on a spin being
  // left. With 400 draws over 8 slots the average is 50 hits, and the test asks for at least one
  // in each, not for an even spread.
  for (int i = 0; i < 400; ++i) rewards.GetNextRandomLuckyWheelItem();
  for (int count : hits) EXPECT_GT(count, 0);
}

TEST_F(RewardServiceTest, StoredTimesCountFromTheHistoryPoint) {
  EXPECT_EQ(RewardService::HistoryPoint(), MakeUtcTime(2022, 1, 1));
  // One day is 86400 seconds, plus 30.
  EXPECT_DOUBLE_EQ(RewardService::TotalSecondsFrom20220101(MakeUtcTime(2022, 1, 2, 0, 0, 30)), 86430.0);
  RewardService& rewards = Rewards();
  Data().set_lastrewardtime(86400);
  EXPECT_EQ(rewards.LastDailyRewardTimestamp(), MakeUtcTime(2022, 1, 2));
  Data().set_luckywheelresettime(3600);
  EXPECT_EQ(rewards.LuckyWheelLastTime(), MakeUtcTime(2022, 1, 1, 1, 0, 0));
}

}  // namespace
}  // namespace vellomar
