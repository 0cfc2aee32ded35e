/*
 * Turns a selector and checks which slot it picks. The angle is brought to signed degrees, the
 * first range in the list that holds it wins, and that slot pulses and has its amount written to
 * the text. The order of the five slots therefore matters, as the last range covers the whole
 * turn. A selection is made on activation and again as frames run, until Stop freezes it; hiding
 * and showing the selector starts it again.
 */
#include "game/screens/ui_rotation_slot_checker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/service_provider.h"
#include "game/config/reward.h"
#include "game/screens/ui_slot.h"
#include "platform/anim/animator.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/ui_audio_scene.h"

namespace vellomar {
namespace {

// A rotating object with four slots, each with a pulsing animator: ranges -45..45 (a),
// 45..135 (b), 135..180 (c), -180..-45 (d), and a last one covering everything (never first).
class UIRotationSlotCheckerTest : public UiAudioSceneTest {
 protected:
  void SetUp() override {
    UiAudioSceneTest::SetUp();
    GameObject& root = Compose("Selector");
    _checker = &root.AddComponent<UIRotationSlotChecker>();
    _checker->textReward =
        &_scene.CreateObjectWith<RectTransform>("Text", &root.transform()).AddComponent<Text>();
    _checker->spriteReward =
        &_scene.CreateObjectWith<RectTransform>("Icon", &root.transform()).AddComponent<Image>();
    const char* names[] = {"a", "b", "c", "d", "all"};
    const float ranges[][2] = {
        {-45.f, 45.f}, {45.f, 135.f}, {135.f, 180.f}, {-180.f, -45.f}, {-180.f, 180.f}};
    for (int i = 0; i < 5; ++i) {
      _rewards[i].Name = names[i];
      // Amounts run from 10 to 50 by position, so the text alone tells the slot: X40 is d.
      _rewards[i].Quantity = 10 * (i + 1);
      GameObject& slotObject = _scene.CreateObject(names[i], &root.transform());
      Animator& animator = slotObject.AddComponent<Animator>();
      animator.AddBool("Pulse");
      UISlot& slot = slotObject.AddComponent<UISlot>();
      slot.reward = &_rewards[i];
      slot.anim = &animator;
      _slotsOf.push_back(&slot);
      _checker->rotationSlots.push_back(RotationSlot{ranges[i][0], ranges[i][1], &slot});
    }
  }

  void Turn(float degrees) {
    _checker->transform().SetLocalRotation(degrees);
    // The checker picks up the new angle when a frame runs.
    Frames(1);
  }
  std::string Selected() const {
    return _checker->currentSlot() ? _checker->currentSlot()->gameObject().name() : "";
  }
  // Collects every slot that pulses, so comparing with a single name also catches a former slot
  // that was left on.
  std::vector<std::string> Pulsing() const {
    std::vector<std::string> on;
    for (const UISlot* slot : _slotsOf)
      if (slot->anim->GetBool("Pulse")) on.push_back(slot->gameObject().name());
    return on;
  }

  Reward _rewards[5];
  std::vector<UISlot*> _slotsOf;
  UIRotationSlotChecker* _checker = nullptr;
};

TEST(UIRotationSlotCheckerAngleTest, AnglesAboveAHalfTurnCountBackwards) {
  struct Case {
    float degrees, angle;
  };
  // 181 becomes 181 - 360 = -179 and 725 loses two turns to give 5, while exactly 180 stays
  // positive.
  constexpr Case kCases[] = {{0.f, 0.f},   {180.f, 180.f}, {181.f, -179.f}, {350.f, -10.f},
                             {360.f, 0.f}, {-10.f, -10.f}, {725.f, 5.f}};
  for (const Case& c : kCases)
    EXPECT_FLOAT_EQ(UIRotationSlotChecker::SignedAngle(c.degrees), c.angle) << c.degrees;
}

TEST_F(UIRotationSlotCheckerTest, TheFirstRangeHoldingTheAngleIsSelectedAndPulses) {
  _checker->transform().SetLocalRotation(350.f);  // -10
  // No frame runs before the checks, so activation itself has to make the selection.
  _checker->gameObject().SetActive(true);
  EXPECT_EQ(Selected(), "a") << "selected when created";
  EXPECT_EQ(_checker->textReward->text(), "X10");
  EXPECT_EQ(Pulsing(), std::vector<std::string>{"a"});

  Turn(45.f);  // both ends are included: the first range in the list wins
  EXPECT_EQ(Selected(), "a");
  Turn(45.5f);
  EXPECT_EQ(Selected(), "b");
  EXPECT_EQ(Pulsing(), std::vector<std::string>{"b"}) << "the previous slot stops pulsing";
  EXPECT_EQ(_checker->actualReward(), &_rewards[1]);
  EXPECT_EQ(_checker->textReward->text(), "X20");
  // 200 - 360 = -160 lies in d's range. The range of "all" holds it too, but comes later in the
  // list.
  Turn(200.f);  // -160
  EXPECT_EQ(Selected(), "d");
  EXPECT_EQ(_checker->textReward->text(), "X40");
}

TEST_F(UIRotationSlotCheckerTest, StopFreezesTheSelectionUntilTheSelectorIsShownAgain) {
  // Replaces the default X in front of the amount, so slot a reads +10.
  _checker->constantTextInBeginning = "+";
  _checker->gameObject().SetActive(true);
  _checker->Stop();
  // 90 degrees belongs to b, yet a stays selected although a frame runs; b is picked once the
  // selector is shown again at the same angle.
  Turn(90.f);
  EXPECT_EQ(Selected(), "a");
  EXPECT_EQ(_checker->textReward->text(), "+10");

  _checker->gameObject().SetActive(false);
  _checker->gameObject().SetActive(true);
  EXPECT_FALSE(_checker->stopped());
  EXPECT_EQ(Selected(), "b") << "shown again, it selects afresh";
  EXPECT_EQ(Pulsing(), std::vector<std::string>{"b"});
}

}  // namespace
}  // namespace vellomar
