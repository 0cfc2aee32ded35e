/*
 * Drives the static frame clock by hand with given real deltas and reads back scaled and unscaled
 * time. The state is shared by the whole program, so each test resets it before and after.
 */
#include "platform/time/time.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/core/log.h"

namespace vellomar {
namespace {

struct FrameCase {
  const char* name;
  float timeScale;
  float realDelta;
  float expectedDelta;  // scaled
};

TEST(Time, FrameDeltasFollowScaleAndCap) {
  constexpr FrameCase kCases[] = {
      {"normal frame", 1.f, 0.02f, 0.02f},
      {"paused", 0.f, 0.02f, 0.f},
      {"slow motion", 0.5f, 0.02f, 0.01f},
      {"stall is capped", 1.f, 2.f, 1.f / 3.f},
      {"negative real delta counts as none", 1.f, -1.f, 0.f},
  };
  for (const FrameCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Time::Reset();
    Time::SetTimeScale(c.timeScale);
    // Two equal frames show that the totals add up: the 2 second stall gives 4 seconds unscaled
    // but only 2/3 of a second scaled.
    Time::BeginFrame(c.realDelta);
    Time::BeginFrame(c.realDelta);
    EXPECT_FLOAT_EQ(Time::deltaTime(), c.expectedDelta);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), std::max(c.realDelta, 0.f));
    EXPECT_NEAR(Time::time(), 2.0 * c.expectedDelta, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 2.0 * std::max(c.realDelta, 0.f), 1e-6);
    EXPECT_EQ(Time::frameCount(), 2);
  }
  Time::Reset();
}

TEST(Time, DeltaInsideAFixedStepIsTheFixedDelta) {
  Time::Reset();
  Time::BeginFrame(0.05f);
  Time::BeginFixedStep();
  // The step reports 1/60 although the frame took 0.05; ending the step brings the frame's delta
  // back.
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f / 60.f);
  EXPECT_TRUE(Time::inFixedTimeStep());
  Time::EndFixedStep();
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  Time::Reset();
}

TEST(Time, RefusesNegativeScaleAndNonPositiveSteps) {
  Time::Reset();
  LogCapture log;
  Time::SetTimeScale(-1.f);
  Time::SetFixedDeltaTime(0.f);
  // Refused values leave the earlier ones in place, and the two refusals log two warnings.
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.f / 60.f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  Time::Reset();
}

}  // namespace
}  // namespace vellomar
