/*
 * Tests how a reward arrives at its identity, its quantity and its price and limit answers. An
 * identity is the hash of a name, taken from the reward at the end of a chain of references. A
 * quantity is fixed or lies between Min and Max; QuantityForDraw is checked with chosen draws,
 * GetQuantityBasedOnConfig with random ones.
 */
#include "game/config/reward.h"

#include <gtest/gtest.h>

#include "framework/core/name_hash.h"
#include "platform/time/random.h"

namespace vellomar {
namespace {

Reward Named(const char* name) {
  Reward reward;
  reward.Name = name;
  return reward;
}

TEST(Reward, IdFollowsTheReferenceChainToItsEnd) {
  Reward shopSkin = Named("Ball_Pearl");
  Reward alias = Named("Alias");
  alias.IsCustomId = true;
  alias.IdReference = &shopSkin;
  Reward daily = Named("Daily_6");
  daily.IsCustomId = true;
  daily.IdReference = &alias;
  EXPECT_EQ(daily.ID(), NameHash("Ball_Pearl"));
  EXPECT_EQ(alias.ID(), NameHash("Ball_Pearl"));
  EXPECT_EQ(shopSkin.ID(), NameHash("Ball_Pearl"));
  // A reference without IsCustomId does not lend its identity.
  Reward plain = Named("Plain");
  plain.IdReference = &shopSkin;
  EXPECT_EQ(plain.ID(), NameHash("Plain"));
}

TEST(Reward, HandMadeCircleDoesNotHang) {
  Reward a = Named("A");
  Reward b = Named("B");
  a.IsCustomId = b.IsCustomId = true;
  a.IdReference = &b;
  b.IdReference = &a;
  const int32_t id = a.ID();
  // Where the walk stops in the circle is left open; it must end and give the hash of one of the
  // two names.
  EXPECT_TRUE(id == NameHash("A") || id == NameHash("B"));
}

TEST(Reward, QuantityForADraw) {
  struct Case {
    bool random;
    int quantity, min, max;
    float r;
    int expected;
  };
  // A random quantity is Min + r * (Max - Min) with the fraction dropped: r = 0.5 gives 7.5, so 7,
  // and 0.99 gives 9.95, so 9. Draws outside 0..1 end at the nearer bound, and a fixed reward
  // ignores Min, Max and r.
  const Case cases[] = {
      {true, 0, 5, 10, 0.f, 5},   {true, 0, 5, 10, 0.5f, 7},  {true, 0, 5, 10, 1.f, 10},
      {true, 0, 5, 10, 0.99f, 9}, {true, 0, 7, 7, 0.3f, 7},   {true, 0, 7, 7, 1.f, 7},
      {false, 3, 5, 10, 1.f, 3},  {false, 3, 50, 90, 0.f, 3}, {true, 0, 5, 10, -2.f, 5},
      {true, 0, 5, 10, 3.f, 10},
  };
  for (const Case& c : cases) {
    Reward reward = Named("R");
    reward.IsRandom = c.random;
    reward.Quantity = c.quantity;
    reward.Min = c.min;
    reward.Max = c.max;
    EXPECT_EQ(reward.QuantityForDraw(c.r), c.expected) << c.min << ".." << c.max << " r=" << c.r;
  }
}

TEST(Reward, RandomQuantityDrawsAnewWithinTheRange) {
  Random::Seed(42);
  Reward reward = Named("R");
  reward.IsRandom = true;
  reward.Min = 10;
  reward.Max = 40;
  // Both start beyond the range on the wrong side, so the first draw replaces them.
  int lowest = 1000;
  int highest = -1000;
  for (int i = 0; i < 500; ++i) {
    const int amount = reward.GetQuantityBasedOnConfig();
    lowest = std::min(lowest, amount);
    highest = std::max(highest, amount);
  }
  EXPECT_GE(lowest, 10);
  EXPECT_LE(highest, 40);
  EXPECT_LT(lowest, highest);  // not one value every time
}

TEST(Reward, PriceAndLimit) {
  Reward reward = Named("R");
  reward.Cost = 50;
  EXPECT_TRUE(reward.IsBuyable(50));
  EXPECT_TRUE(reward.IsBuyable(51));
  EXPECT_FALSE(reward.IsBuyable(49));
  // Zero and -1 both mean no limit.
  const int limits[] = {-1, 0, 1, 3};
  const bool limited[] = {false, false, true, true};
  for (int i = 0; i < 4; ++i) {
    reward.DailyLimit = limits[i];
    EXPECT_EQ(reward.IsLimited(), limited[i]) << limits[i];
  }
}

}  // namespace
}  // namespace vellomar
