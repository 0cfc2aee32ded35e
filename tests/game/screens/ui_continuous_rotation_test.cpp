/*
 * Checks the reduction of angles into the range from 0 up to, but not including, 360, then the
 * swing of a rotating decoration driven frame by frame. The fixture composes one decoration; the
 * tests advance it with Frames and read its angle back through the same reduction. The step per
 * frame is constant, so each frame count fixes the angle to expect.
 */
#include "game/screens/ui_continuous_rotation.h"

#include <gtest/gtest.h>

#include "game/screens/util_rotation.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "support/ui_audio_scene.h"

namespace vellomar {
namespace {

TEST(UtilRotationTest, ReducesAnyAngleIntoAFullTurnFromZero) {
  struct Case {
    float rotation;
    float positive;
  };
  constexpr Case kCases[] = {{0.f, 0.f},    {90.f, 90.f},    {360.f, 0.f},     {725.f, 5.f},   {-90.f, 270.f},
                             {-360.f, 0.f}, {-450.f, 270.f}, {359.5f, 359.5f}, {-0.5f, 359.5f}};
  for (const Case& c : kCases)
    EXPECT_FLOAT_EQ(UtilRotation::GetPositiveRotation(c.rotation), c.positive) << c.rotation;
  // A float cannot hold 360 - 1e-6: the nearest value is 360 itself, so simply adding a turn to
  // this remainder would leave the range.
  const float tiny = UtilRotation::GetPositiveRotation(-1e-6f);
  EXPECT_GE(tiny, 0.f);
  EXPECT_LT(tiny, 360.f) << "a remainder just below 0 must not round up to a full turn";
}

class UIContinuousRotationTest : public UiAudioSceneTest {
 protected:
  UIContinuousRotation& Decoration(float min = -90.f, float max = 90.f) {
    GameObject& object = Compose("Sparkle");
    auto& rotation = object.AddComponent<UIContinuousRotation>();
    // Both turning points are set before SetActive(true), so that activation already finds them.
    rotation.minRotation = min;
    rotation.maxRotation = max;
    object.SetActive(true);
    return rotation;
  }
  static float Angle(const UIContinuousRotation& decoration) {
    return UtilRotation::GetPositiveRotation(decoration.transform().rotation());
  }
};

// 180 degrees a second is 3 degrees a frame at 60 frames a second.
TEST_F(UIContinuousRotationTest, StartsAtItsInitialAngleThenSwingsBetweenItsTurningPoints) {
  UIContinuousRotation& decoration = Decoration();
  EXPECT_FLOAT_EQ(decoration.transform().rotation(), 30.f);
  // Ten frames add 30 degrees to the initial 30; ten more reach the upper point at 90, where the
  // direction flips.
  Frames(10);
  EXPECT_NEAR(Angle(decoration), 60.f, 0.01f);
  Frames(10);
  EXPECT_NEAR(Angle(decoration), 90.f, 0.01f);
  EXPECT_FALSE(decoration.goingMax);
  EXPECT_FLOAT_EQ(decoration.targetRotation(), -90.f);
  Frames(30);
  EXPECT_NEAR(Angle(decoration), 0.f, 0.01f) << "down through the bottom, not round the top";
  Frames(30);
  // The lower point of -90 reads as 270 after the reduction.
  EXPECT_NEAR(Angle(decoration), 270.f, 0.01f);
  EXPECT_TRUE(decoration.goingMax);
  Frames(30);
  EXPECT_NEAR(Angle(decoration), 0.f, 0.01f);
  Frames(30);
  EXPECT_NEAR(Angle(decoration), 90.f, 0.01f);
  EXPECT_FALSE(decoration.goingMax);
}

TEST_F(UIContinuousRotationTest, EachActivationStartsAgainFromTheInitialAngle) {
  UIContinuousRotation& decoration = Decoration();
  // Twenty frames climb from 30 to 90 and fifteen come down to 45. After the reactivation, ten
  // frames lead from 30 down to 0 rather than up to 60.
  Frames(35);  // past the upper point, heading down
  decoration.gameObject().SetActive(false);
  decoration.gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(decoration.transform().rotation(), 30.f);
  Frames(10);
  EXPECT_NEAR(Angle(decoration), 0.f, 0.01f) << "it keeps heading where it was heading";
}

TEST_F(UIContinuousRotationTest, EqualTurningPointsHoldTheAngleOnceReached) {
  UIContinuousRotation& decoration = Decoration(45.f, 45.f);
  // Five frames cover the 15 degrees from 30 to 45.
  Frames(5);
  EXPECT_NEAR(Angle(decoration), 45.f, 0.01f);
  Frames(120);
  EXPECT_NEAR(Angle(decoration), 45.f, 0.01f);
}

}  // namespace
}  // namespace vellomar
