/*
 * Drives a component that shows a target object at random during play, over a real match with
 * scripted random draws. Tests start the match with Play and the component with Begin, then run
 * frames one at a time and count how many pass before the target's active flag changes. A draw is
 * queued before the wait that will use it ends, and the number still pending tells whether a try
 * was made, even when nothing appeared.
 */
#include "game/screens/turn_on_object_randowly.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/match/match_scene.h"
#include "support/fake_random.h"

namespace vellomar {
namespace {

// A bonus that may show after each second of play, for half a second, over the real match.
class TurnOnObjectRandowlyTest : public MatchSceneTest {
 protected:
  // At sixty frames a second these are the one-second cooldown and the half-second showing time
  // set in the constructor, so each pair has to change together.
  static constexpr int kWaitFrames = 60;
  static constexpr int kShownFrames = 30;

  TurnOnObjectRandowlyTest() {
    InstallWorlds({1});
    BuildScene();
    EXPECT_TRUE(Match().LoadMatch(0, 0));
    // Made before the spawner, so the scene's teardown frees it first: the spawner's own
    // teardown must not touch it (AddressSanitizer tells).
    _target = &_scene.CreateObject("Bonus");
    _target->SetActive(false);
    GameObject& holder = _scene.CreateObject("BonusSpawner");
    // The holder stays inactive while the fields are filled in, so the component is first
    // activated, by Begin, with its target and times in place.
    holder.SetActive(false);
    _appearance = &holder.AddComponent<TurnOnObjectRandowly>();
    _appearance->tryProbabilityCooldown = 1.f;
    _appearance->probability = 1.f;
    _appearance->timeActive = 0.5f;
    _appearance->target = _target;
  }

  void Begin() { _appearance->gameObject().SetActive(true); }
  // Balls in play: one drifting sideways, far from the dead zone, keeps the round going.
  void Play() {
    Match().DispatchInputSubmit(0.f);
    Launch({0.f, 0.f}, {0.5f, 0.f});
  }
  // Frames run until `condition` holds, or -1 when it did not within `limit` frames.
  int FramesUntil(const std::function<bool()>& condition, int limit = 400) {
    // A frame runs before the condition is looked at, so the answer is at least 1 even when the
    // condition held from the start.
    for (int frame = 1; frame <= limit; ++frame) {
      Frames(1);
      if (condition()) return frame;
    }
    return -1;
  }
  int FramesUntilShown(int limit = 400) {
    return FramesUntil([this] { return _target->activeSelf(); }, limit);
  }
  int FramesUntilHidden(int limit = 400) {
    return FramesUntil([this] { return !_target->activeSelf(); }, limit);
  }

  FakeRandom _random;
  GameObject* _target = nullptr;
  TurnOnObjectRandowly* _appearance = nullptr;
};

TEST_F(TurnOnObjectRandowlyTest, CertainShowsAfterEveryWaitInPlayExceptOnADrawOfExactlyOne) {
  Play();
  Begin();
  _random.QueueFloat(0.999f);
  EXPECT_NEAR(FramesUntilShown(), kWaitFrames, 2);
  EXPECT_NEAR(FramesUntilHidden(), kShownFrames, 1);
  EXPECT_EQ(_appearance->timeAux(), 0.f);

  // Two draws need two waits, 60 + 60 = 120 frames. A draw must be below the probability to show
  // the target: 0.999 is below 1, but 1 is not.
  _random.QueueFloat(1.f);
  _random.QueueFloat(0.f);
  EXPECT_NEAR(FramesUntilShown(), 2 * kWaitFrames, 4) << "the draw of 1 shows nothing, the next wait does";
  EXPECT_EQ(_random.pendingFloats(), 0u);
}

TEST_F(TurnOnObjectRandowlyTest, NeverShowsWithProbabilityZero) {
  _appearance->probability = 0.f;
  Play();
  Begin();
  EXPECT_EQ(FramesUntilShown(10 * kWaitFrames), -1);
}

TEST_F(TurnOnObjectRandowlyTest, AWaitingMatchCountsTheWaitButShowsOnlyWhileBallsAreInPlay) {
  Begin();
  // A draw of 0 would show the target during play. Here it is used up with no effect, so the try
  // is lost and not kept until play starts.
  _random.QueueFloat(0.f);
  EXPECT_EQ(FramesUntilShown(kWaitFrames + 3), -1);
  EXPECT_EQ(_random.pendingFloats(), 0u) << "the try was made while waiting";
  Play();
  _random.QueueFloat(0.f);
  // A full wait counted from the start of play shows that the earlier try restarted the cooldown.
  EXPECT_NEAR(FramesUntilShown(), kWaitFrames, 3);
}

TEST_F(TurnOnObjectRandowlyTest, PausingHidesItAndTheNextTryNeedsPlayAndAFullWait) {
  Play();
  Begin();
  ASSERT_GT(FramesUntilShown(), 0);
  Frames(5);
  Match().DispatchPauseGame();
  Frames(1);
  EXPECT_FALSE(_target->activeSelf());
  // Pausing clears the time already shown, unlike deactivating the component, which keeps it.
  EXPECT_EQ(_appearance->timeAux(), 0.f);
  EXPECT_EQ(FramesUntilShown(5 * kWaitFrames), -1) << "no try while paused";
  Match().DispatchUnpauseGame();
  EXPECT_NEAR(FramesUntilShown(), kWaitFrames, 3);
}

TEST_F(TurnOnObjectRandowlyTest, DeactivatingHidesItAndTheNextAppearanceCountsOnFromItsTime) {
  Play();
  Begin();
  ASSERT_GT(FramesUntilShown(), 0);
  Frames(19);  // 20 of its 30 frames shown
  _appearance->gameObject().SetActive(false);
  EXPECT_FALSE(_target->activeSelf());
  // The frame on which the target appeared counts as the first, so 1 + 19 frames give 20/60 of a
  // second.
  EXPECT_NEAR(_appearance->timeAux(), 20.f / 60.f, 1e-4f);

  _appearance->gameObject().SetActive(true);
  ASSERT_NEAR(FramesUntilShown(), kWaitFrames, 2);
  // The kept 20 frames count towards the next appearance, which is left with 30 - 20 = 10.
  EXPECT_NEAR(FramesUntilHidden(), kShownFrames - 20, 1);
}

TEST_F(TurnOnObjectRandowlyTest, ExtraTimeLengthensEveryWait) {
  _appearance->SetExtraTime(1.f);
  Play();
  Begin();
  // The extra second is added to the one-second cooldown, which makes 120 frames.
  EXPECT_NEAR(FramesUntilShown(), 2 * kWaitFrames, 2);
  _appearance->SetExtraTime(-3.f);
  // A negative extra time reads back as zero, so it cannot shorten the wait below the cooldown.
  EXPECT_EQ(_appearance->extraTime(), 0.f);
}

}  // namespace
}  // namespace vellomar
