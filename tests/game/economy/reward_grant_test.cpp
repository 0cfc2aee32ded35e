/*
 * Grants rewards through the save service's AddReward and compares the player data before and
 * after. The amount granted comes back through the second argument, so a test can hold it against
 * the change in the data. The three tests cover fixed amounts by type, amounts drawn from a range,
 * and a skin whose identity is borrowed from another reward.
 */
#include "game/economy/reward_grant.h"

#include <gtest/gtest.h>

#include "platform/time/random.h"
#include "support/data_services_fixture.h"

namespace vellomar {
namespace {

class RewardGrantTest : public MemoryStoreTest {
 protected:
  SaveService& Save() { return *ServiceProvider::GetService<SaveService>(); }
  static Reward Make(const char* name, RewardType type, int quantity) {
    Reward reward;
    reward.Name = name;
    reward.Type = type;
    reward.Quantity = quantity;
    return reward;
  }
};

TEST_F(RewardGrantTest, GrantsByTypeAndPassesTheAmountOut) {
  SaveService& save = Save();
  // The counters are compared as differences from this copy, so their starting values don't
  // matter.
  const PlayerGameData before = save.PlayerData;
  struct Case {
    Reward reward;
    int amount;
  };
  const Case cases[] = {{Make("Gems", RewardType::Diamond, 25), 25},
                        {Make("Splits", RewardType::PowerUpMultiple, 3), 3},
                        {Make("Throws", RewardType::PowerUpInstante, 2), 2},
                        {Make("Ball_X", RewardType::Ball, 1), 1},
                        {Make("Paddle_X", RewardType::Paddle, 1), 1}};
  for (const Case& c : cases) {
    // No case expects -1, so a grant that leaves the output untouched fails.
    int amount = -1;
    save.AddReward(c.reward, amount);
    EXPECT_EQ(amount, c.amount) << c.reward.Name;
  }
  EXPECT_EQ(save.PlayerData.diamonds(), before.diamonds() + 25);
  EXPECT_EQ(save.PlayerData.powerupmultiplequantity(), before.powerupmultiplequantity() + 3);
  EXPECT_EQ(save.PlayerData.powerupinstantquantity(), before.powerupinstantquantity() + 2);
  // The size is absolute, not a difference: the list has to start empty for the indices below to
  // hold.
  ASSERT_EQ(save.PlayerData.unlockedids_size(), 2);
  EXPECT_EQ(save.PlayerData.unlockedids(0), NameHash("Ball_X"));
  EXPECT_EQ(save.PlayerData.unlockedids(1), NameHash("Paddle_X"));
  // In memory only: the caller saves.
  EXPECT_FALSE(_store.ReadString(SaveService::PLAYER_KEY).found());
}

TEST_F(RewardGrantTest, RandomRewardGrantsWhatItDrew) {
  SaveService& save = Save();
  // Quantity 0 lies outside 10 to 90, so granting it in place of a draw would fail the lower
  // bound.
  Reward lucky = Make("Lucky", RewardType::Diamond, 0);
  lucky.IsRandom = true;
  lucky.Min = 10;
  lucky.Max = 90;
  Random::Seed(3);
  for (int i = 0; i < 20; ++i) {
    const int before = save.PlayerData.diamonds();
    int amount = 0;
    save.AddReward(lucky, amount);
    EXPECT_GE(amount, 10);
    EXPECT_LE(amount, 90);
    EXPECT_EQ(save.PlayerData.diamonds() - before, amount);
  }
}

TEST_F(RewardGrantTest, SkinWithACustomIdUnlocksTheSharedIdentity) {
  SaveService& save = Save();
  Reward shop = Make("Ball_Pearl", RewardType::Ball, 1);
  Reward daily = Make("Daily_6", RewardType::Ball, 1);
  daily.IsCustomId = true;
  daily.IdReference = &shop;
  int amount = 0;
  save.AddReward(daily, amount);
  // Both grants resolve to the shop's identity, so the second adds no second entry.
  save.AddReward(shop, amount);
  ASSERT_EQ(save.PlayerData.unlockedids_size(), 1);
  EXPECT_EQ(save.PlayerData.unlockedids(0), shop.ID());
}

}  // namespace
}  // namespace vellomar
