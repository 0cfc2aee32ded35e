/*
 * Contrasts the two popup queues. The shop queue gives out each confirmation once, in order of
 * arrival, while the reward queue holds a single content that the next one replaces. Both are
 * reached through static calls, so a test clears its queue before use.
 */
#include <gtest/gtest.h>

#include "game/config/reward.h"
#include "game/economy/ui_reward_popup_queue.h"
#include "game/economy/ui_shop_popup_queue.h"

namespace vellomar {
namespace {

TEST(UIShopPopupQueue, ConfirmationsComeOutInTheOrderOfThePurchases) {
  UIShopPopupQueue::Clear();
  Reward first;
  Reward second;
  UIShopPopupQueue::SetNext({&first, 10});
  UIShopPopupQueue::SetNext({&second, 20});
  // The first reward comes again with another amount: entries stand for purchases and are not
  // merged by reward.
  UIShopPopupQueue::SetNext({&first, 30});
  EXPECT_EQ(UIShopPopupQueue::Count(), 3);
  const std::pair<const Reward*, int> expected[] = {{&first, 10}, {&second, 20}, {&first, 30}};
  for (const auto& [reward, amount] : expected) {
    const std::optional<ShopPopupConfig> next = UIShopPopupQueue::TakeNext();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->Reward, reward);
    EXPECT_EQ(next->Amount, amount);
  }
  EXPECT_TRUE(UIShopPopupQueue::Empty());
  EXPECT_FALSE(UIShopPopupQueue::TakeNext().has_value());
}

TEST(UIRewardPopupQueue, ANewContentReplacesTheOldAndStays) {
  UIRewardPopupQueue::Clear();
  Reward daily;
  Reward wheel;
  UIRewardPopupQueue::SetNext({&daily, 10, false});
  UIRewardPopupQueue::SetNext({&wheel, 25, true});
  EXPECT_EQ(UIRewardPopupQueue::Current().Reward, &wheel);
  EXPECT_EQ(UIRewardPopupQueue::Current().Amount, 25);
  EXPECT_TRUE(UIRewardPopupQueue::Current().OfferDoubleRewards);
  // Reading it does not take it away: a reopened popup shows it again.
  EXPECT_EQ(UIRewardPopupQueue::Current().Reward, &wheel);
  // The content points at the local rewards above, so it must not outlast this test.
  UIRewardPopupQueue::Clear();
}

}  // namespace
}  // namespace vellomar
