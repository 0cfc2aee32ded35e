/*
 * Checks two ways a gift button's reward is chosen while the screen runs: drawn from a list each
 * time the button is shown, or taken from the slot a rotating selector points at. Both tests press
 * the button on the canvas and then compare the granted diamonds with the popup's text. Draws come
 * from a queue that has to be filled before the object is switched on.
 */
#include "game/screens/ui_random_reward.h"

#include <gtest/gtest.h>

#include "game/scene/ad_gift_button_screen.h"
#include "game/scene/layout_kit.h"
#include "game/screens/ui_rotation_slot_checker.h"
#include "game/screens/ui_slot.h"
#include "reward_screens_fixture.h"

namespace vellomar {
namespace {

// Gift buttons whose gift the reward screens choose, pressed through the canvas.
class RewardGiftTest : public RewardScreensTest {
 protected:
  Transform& CanvasRoot() { return Object("Canvas").transform(); }
};

TEST_F(RewardGiftTest, TheRandomGiftIsDrawnEachTimeItIsShownAndThatIsWhatAPressGrants) {
  Button& button =
      Layout::MakeButton(CanvasRoot(), "RandomGift", {0.f, -700.f}, {400.f, 160.f}, Layout::Palette::kGreen);
  GameObject& object = button.gameObject();
  // Kept inactive while it is put together, so the reward list and the queued draw are in place
  // when activation draws.
  object.SetActive(false);
  auto& gift = object.AddComponent<UIRandomReward>();
  gift.shouldBeRelatedToAds = false;
  gift.possibleRewards = {_days[0], _days[3], _slots[2]};
  // Index 1 of the list is _days[3], worth 40 diamonds.
  _random.QueueInt(1);
  object.SetActive(true);
  EXPECT_EQ(gift.Reward, _days[3]);

  Click("Canvas/RandomGift");
  Settle();
  EXPECT_EQ(Data().diamonds(), 40);
  EXPECT_EQ(Stored().diamonds(), 40);
  EXPECT_EQ(TextOf("Canvas/RewardPopUp/Card/Amount/TxQuantity"), "x40");
  Click("Canvas/RewardPopUp/Card/BtnMidClose");
  Settle();

  object.SetActive(false);
  // The second showing takes index 2; a reward kept from the first would still be _days[3].
  _random.QueueInt(2);
  object.SetActive(true);
  EXPECT_EQ(gift.Reward, _slots[2]);
}

TEST_F(RewardGiftTest, TheSlotSelectorMakesTheSelectedSlotTheGiftOfItsButton) {
  UIAdGiftButton& button = BuildAdGiftButton(CanvasRoot(), "WheelGift", {0.f, -700.f},
                                             AdGiftButtonOptions{_days[0], true, true, false});
  GameObject& selector = Layout::Element(CanvasRoot(), "Selector", {0.f, 0.f}, {10.f, 10.f});
  selector.SetActive(false);
  auto& checker = selector.AddComponent<UIRotationSlotChecker>();
  checker.adButton = &button;
  UISlot* slots[2] = {};
  for (int i = 0; i < 2; ++i) {
    slots[i] =
        &Layout::Element(selector.transform(), "Slot" + std::to_string(i), {}, {}).AddComponent<UISlot>();
    slots[i]->reward = i == 0 ? _slots[0] : _slots[4];
    // The ranges split the turn at 0, so 90 degrees picks _slots[4] and -90 picks _slots[0].
    checker.rotationSlots.push_back(RotationSlot{i == 0 ? -180.f : 0.f, i == 0 ? 0.f : 180.f, slots[i]});
  }
  selector.transform().SetLocalRotation(90.f);
  selector.SetActive(true);
  EXPECT_EQ(button.Reward, _slots[4]);
  selector.transform().SetLocalRotation(-90.f);
  Frames(1);
  EXPECT_EQ(button.Reward, _slots[0]);
  checker.Stop();
  // Without the stop this turn would bring _slots[4] back.
  selector.transform().SetLocalRotation(90.f);
  Frames(1);

  Click("Canvas/WheelGift");
  Settle();
  EXPECT_EQ(Data().diamonds(), 50) << "the slot shown when the selector stopped is granted";
  EXPECT_EQ(TextOf("Canvas/RewardPopUp/Card/Amount/TxQuantity"), "x50");
}

}  // namespace
}  // namespace vellomar
