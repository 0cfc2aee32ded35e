/*
 * Checks curve evaluation against values worked out by hand, for an ease between two keys,
 * unsorted keys, a straight line and an empty curve.
 */
#include "platform/anim/animation_curve.h"

#include <gtest/gtest.h>

namespace vellomar {
namespace {

struct EaseCase {
  float time;
  float fadeIn;   // EaseInOut(0, 0, 1, 1)
  float fadeOut;  // EaseInOut(0, 1, 1, 0)
};

class EaseInOutTest : public testing::TestWithParam<EaseCase> {};

// At 0.25 the rising curve gives 3/16 - 2/64 = 0.15625, and the falling one is 1 minus that,
// 0.84375.
TEST_P(EaseInOutTest, FollowsTheSmoothStep) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f).Evaluate(c.time), c.fadeIn, 1e-5f);
  EXPECT_NEAR(AnimationCurve::EaseInOut(0.f, 1.f, 1.f, 0.f).Evaluate(c.time), c.fadeOut, 1e-5f);
}

// 3u² - 2u³, held outside [0, 1].
INSTANTIATE_TEST_SUITE_P(Times, EaseInOutTest,
                         testing::Values(EaseCase{-1.f, 0.f, 1.f}, EaseCase{0.f, 0.f, 1.f},
                                         EaseCase{0.25f, 0.15625f, 0.84375f}, EaseCase{0.5f, 0.5f, 0.5f},
                                         EaseCase{0.9f, 0.972f, 0.028f}, EaseCase{1.f, 1.f, 0.f},
                                         EaseCase{3.f, 1.f, 0.f}));

TEST(AnimationCurveTest, KeysGivenOutOfOrderAreSortedAndSegmentsJoin) {
  // The keys lie on value = 2 * time and their slopes are 2 as well, so both segments are
  // straight. A wrong order or a gap at the middle key would show as a deviation.
  const AnimationCurve curve{{2.f, 4.f, 2.f, 2.f}, {0.f, 0.f, 2.f, 2.f}, {1.f, 2.f, 2.f, 2.f}};
  EXPECT_FLOAT_EQ(curve.lastKeyTime(), 2.f);
  for (const float t : {0.f, 0.3f, 1.f, 1.5f, 2.f}) EXPECT_NEAR(curve.Evaluate(t), 2.f * t, 1e-5f) << t;
}

TEST(AnimationCurveTest, LinearCurveAndEmptyCurve) {
  const AnimationCurve line = AnimationCurve::Linear(1.f, 10.f, 3.f, 20.f);
  EXPECT_NEAR(line.Evaluate(2.f), 15.f, 1e-5f);
  // Three quarters of the way from 1 to 3: 10 + 0.75 * 10 = 17.5.
  EXPECT_NEAR(line.Evaluate(2.5f), 17.5f, 1e-5f);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.f);
  EXPECT_FLOAT_EQ(AnimationCurve().lastKeyTime(), 0.f);
}

}  // namespace
}  // namespace vellomar
