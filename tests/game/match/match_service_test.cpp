/*
 * Drives the match service through its dispatch calls and checks what comes out: the match state,
 * the signals it raises, the UI states it switches and the results it writes to the save.
 * Listeners count each signal and keep its arguments, so a test can prove both that something
 * happened and that a refused call stayed silent. Most tests start from a loaded level with one
 * ball put in play by hand. Lives, medals, revives, level choice, power-up stock and the random
 * drop decision are each taken from there to their limits. Listeners are often attached only after
 * that setup, so that its own signals are not counted.
 */
#include "game/match/match_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "game/config/level_entity.h"
#include "match_scene.h"
#include "support/fake_random.h"

namespace vellomar {
namespace {

class MatchServiceTest : public MatchSceneTest {
 protected:
  void SetUp() override {
    // Two worlds of 25 levels each. The tests index the levels as one flat list, world after
    // world, so level 4 of world 1 is entry 25 + 4 = 29.
    InstallWorlds({25, 25});
    BuildScene();
  }
  // A loaded match with the ball launched (no paddle here: the ball is put in play by hand).
  MatchService& Playing(int level = 0, Vec2 ballAt = {0.f, 0.f}) {
    // EXPECT is used rather than ASSERT because a fatal assertion can't stand in a function that
    // returns a value. A failed load is therefore reported, but the test goes on. The submit is
    // what moves the match from WAITING to PLAYING.
    MatchService& match = Match();
    EXPECT_TRUE(match.LoadMatch(0, level));
    Launch(ballAt, {0.f, 5.f});
    match.DispatchInputSubmit(0.5f);
    EXPECT_EQ(match.MatchState(), MatchState::PLAYING);
    return match;
  }
  // Writes straight into the loaded save data and so goes round the rule that a better result is
  // kept: a test can turn a won level back to Lost. The map's index operator creates a missing
  // world entry, so the first result set for a world also makes its entry.
  void SetResult(int world, int level, MatchResult result) {
    (*(*Save().PlayerData.mutable_worldprogression())[world].mutable_levelresult())[level] =
        static_cast<Vellox::MatchResult>(result);
  }
};

TEST_F(MatchServiceTest, LoadMatchShowsTheGameAndBeginsARound) {
  MatchService& match = Match();
  Heard<> loaded, rounds;
  int order = 0, loadedAt = 0, roundAt = 0;
  // Both handlers share one counter, so the numbers they keep give the order of the two signals: 1
  // for the load and 2 for the round.
  match.OnMatchLoad.Register(Handler<>::Lambda([&] { loadedAt = ++order; }));
  match.OnRoundStart.Register(Handler<>::Lambda([&] { roundAt = ++order; }));
  loaded.Listen(match.OnMatchLoad);
  rounds.Listen(match.OnRoundStart);

  ASSERT_TRUE(match.LoadMatch(1, 4));
  EXPECT_EQ(match.CurrentWorldIndex(), 1);
  EXPECT_EQ(match.CurrentLevelIndex(), 4);
  EXPECT_EQ(match.CurrentLevel(), &_levels[25 + 4]->Level());
  EXPECT_EQ(match.NumberOfLifes(), 3);
  EXPECT_EQ(match.MatchState(), MatchState::WAITING);
  EXPECT_TRUE(StateActive(UIStates::Game));
  EXPECT_TRUE(StateActive(UIStates::Tutorial));  // no match finished yet
  EXPECT_EQ(loaded.count, 1);
  EXPECT_EQ(rounds.count, 1);
  EXPECT_LT(loadedAt, roundAt);

  // Once a match has ended, the tutorial no longer shows.
  match.EndMatch(MatchResult::WonBronze, 1);
  // The first load switched this state on. It is cleared by hand so that the check after the reset
  // shows whether the second load raises it again.
  ServiceProvider::GetService<UIStateService>()->SetState(UIStates::Tutorial, false);
  match.ResetMatch();
  EXPECT_EQ(match.CurrentLevelIndex(), 4);
  EXPECT_FALSE(StateActive(UIStates::Tutorial));
  EXPECT_EQ(loaded.count, 2);
}

TEST_F(MatchServiceTest, ALevelThatDoesNotExistIsRefusedWithAWarning) {
  MatchService& match = Match();
  Heard<> loaded;
  loaded.Listen(match.OnMatchLoad);
  // The refused indices are still stored, so after a failed load the current level is null while
  // the world and level indices name something that doesn't exist.
  EXPECT_FALSE(match.LoadMatch(8, 98));
  EXPECT_TRUE(_log.Contains("Trying to access a invalid world ?"));
  EXPECT_EQ(match.CurrentWorldIndex(), 8);
  EXPECT_EQ(match.CurrentLevelIndex(), 98);
  EXPECT_EQ(match.CurrentLevel(), nullptr);
  EXPECT_FALSE(StateActive(UIStates::Game));
  EXPECT_EQ(loaded.count, 0);
  // One past the last level, then one below the first world: the nearest wrong values on either
  // side.
  EXPECT_FALSE(match.LoadMatch(0, 25));
  EXPECT_FALSE(match.LoadMatch(-1, 0));
}

TEST_F(MatchServiceTest, EachStateRefusesWhatItDoesNotTake) {
  MatchService& match = Match();
  Heard<float> aims, launches, moves;
  Heard<> pauses;
  aims.Listen(match.OnRequestAimingBall);
  launches.Listen(match.OnRequestLaunchBall);
  moves.Listen(match.OnRequestPaddleMove);
  pauses.Listen(match.OnPauseStatusChanged);
  ASSERT_TRUE(match.LoadMatch(0, 0));

  // WAITING: drags aim, pause is refused, the release launches.
  match.DispatchInputDrag(0.3f);
  match.DispatchPauseGame();
  EXPECT_EQ(match.MatchState(), MatchState::WAITING);
  EXPECT_EQ(pauses.count, 0);
  // Holds -1 until the handler runs, which is no match state, so a signal that never came can't
  // pass for WAITING.
  int launchState = -1;
  match.OnRequestLaunchBall.Register(
      Handler<float>::Lambda([&](float) { launchState = static_cast<int>(match.MatchState()); }));
  Launch({0.f, 0.f}, {0.f, 5.f});
  match.DispatchInputSubmit(0.7f);
  EXPECT_EQ(launchState, static_cast<int>(MatchState::WAITING));  // raised before the state moves
  EXPECT_EQ(match.MatchState(), MatchState::PLAYING);

  // PLAYING: drags move the paddle, submit and resume are refused.
  match.DispatchInputDrag(0.9f);
  match.DispatchInputSubmit(0.1f);
  match.DispatchUnpauseGame();
  EXPECT_EQ(pauses.count, 0);
  EXPECT_EQ(Time::timeScale(), 1.f);

  // PAUSED: time stands still; drags and submits do nothing.
  match.DispatchPauseGame();
  EXPECT_EQ(match.MatchState(), MatchState::PAUSED);
  EXPECT_EQ(Time::timeScale(), 0.f);
  match.DispatchInputDrag(0.2f);
  match.DispatchInputSubmit(0.2f);
  match.DispatchPauseGame();
  // The second pause request found the match already paused and raised nothing.
  EXPECT_EQ(pauses.count, 1);
  match.DispatchUnpauseGame();
  EXPECT_EQ(match.MatchState(), MatchState::PLAYING);
  EXPECT_EQ(Time::timeScale(), 1.f);
  // Resuming raises the same signal as pausing, so one full pause and resume counts two.
  EXPECT_EQ(pauses.count, 2);

  // ENDED: nothing is taken.
  match.EndMatch(MatchResult::Lost, 0);
  match.DispatchInputDrag(0.4f);
  match.DispatchInputSubmit(0.4f);
  match.DispatchPauseGame();
  EXPECT_EQ(match.MatchState(), MatchState::ENDED);

  // The totals cover the whole walk through the states. Every dispatch used its own value, so a
  // single entry of 0.3, 0.7 or 0.9 shows which call got through and that the refused ones left no
  // trace.
  ASSERT_EQ(aims.count, 1);
  EXPECT_EQ(std::get<0>(aims.values[0]), 0.3f);
  ASSERT_EQ(launches.count, 1);
  EXPECT_EQ(std::get<0>(launches.values[0]), 0.7f);
  ASSERT_EQ(moves.count, 1);
  EXPECT_EQ(std::get<0>(moves.values[0]), 0.9f);
  EXPECT_EQ(pauses.count, 2);
}

TEST_F(MatchServiceTest, LosingALifeBeginsARoundAndTheLastOneAsksForTheResult) {
  // The first round has already begun when the listeners are attached, so the two rounds counted
  // below are those that follow the first and second lost life.
  MatchService& match = Playing();
  Heard<> rounds, finished;
  rounds.Listen(match.OnRoundStart);
  finished.Listen(match.OnLevelFinished);
  // The block system's answer: the share destroyed, here 40 %.
  match.OnLevelFinished.Register(Handler<>::Lambda([&] { match.DispatchLevelCompleted(40.f); }));
  Heard<MatchResult> ended;
  ended.Listen(match.OnMatchEnded);

  match.DamagePlayer();
  EXPECT_EQ(match.NumberOfLifes(), 2);
  EXPECT_EQ(match.MatchState(), MatchState::WAITING);
  // The match is WAITING here, with no new launch, and a life is still taken: losing one does not
  // depend on a ball being in play.
  match.DamagePlayer();
  EXPECT_EQ(match.NumberOfLifes(), 1);
  EXPECT_EQ(rounds.count, 2);
  EXPECT_EQ(finished.count, 0);

  match.DamagePlayer();
  EXPECT_EQ(match.NumberOfLifes(), 0);
  EXPECT_EQ(rounds.count, 2);
  EXPECT_EQ(finished.count, 1);
  // The handler above answers from inside the signal, so the match has its result by the time the
  // damage call returns. A share of 40 lies between 25 and 50, which gives bronze and one star.
  EXPECT_EQ(match.MatchState(), MatchState::ENDED);
  ASSERT_EQ(ended.count, 1);
  EXPECT_EQ(std::get<0>(ended.values[0]), MatchResult::WonBronze);
  EXPECT_EQ(match.Stars(), 1);
  EXPECT_EQ(Save().GetLevelResult(0, 0), MatchResult::WonBronze);
}

TEST_F(MatchServiceTest, NoLifeLeftLeavesPlayEvenWithoutAnAnswer) {
  // Nothing answers OnLevelFinished here; the ball system must still not take a fourth life.
  MatchService& match = Playing(0, {0.f, kDeadZoneY - 1.f});
  int sounds = 0;
  for (int round = 0; round < 3; ++round) {
    // The helper already launched the first round's ball. Each later round is WAITING again and
    // needs its own ball and submit.
    if (round > 0) {
      Launch({0.f, kDeadZoneY - 1.f}, {0.f, 5.f});
      match.DispatchInputSubmit(0.5f);
    }
    Frames(1);
    // Counts up once per round, so a ball lost twice or a sound left out fails in the round where
    // it happens.
    EXPECT_EQ(LostSoundPlays(), ++sounds);
  }
  EXPECT_EQ(match.NumberOfLifes(), 0);
  EXPECT_EQ(match.MatchState(), MatchState::ENDED);
  Frames(3);
  EXPECT_EQ(match.NumberOfLifes(), 0);
  EXPECT_EQ(LostSoundPlays(), 3);
}

struct MedalCase {
  float percentage;
  MatchResult result;
  int stars;
};
// The values sit on both sides of each threshold: 24.9 and 25, 49.9 and 50, 99.9 and 100. The
// lower bound belongs to the better medal. NAN compares false with every threshold and must end as
// Lost rather than win a medal.
constexpr MedalCase kMedals[] = {
    {0.f, MatchResult::Lost, 0},        {24.9f, MatchResult::Lost, 0},     {25.f, MatchResult::WonBronze, 1},
    {49.9f, MatchResult::WonBronze, 1}, {50.f, MatchResult::WonSilver, 2}, {99.9f, MatchResult::WonSilver, 2},
    {100.f, MatchResult::WonGold, 3},   {NAN, MatchResult::Lost, 0},
};

TEST_F(MatchServiceTest, TheDestroyedShareGivesTheMedalAndTheScreen) {
  // Each case plays its own level. The save keeps the better of two results, so on a shared level
  // the last case, Lost, would be hidden behind the gold stored just before it.
  int level = 0;
  Heard<MatchResult> ended;
  ended.Listen(Match().OnMatchEnded);
  for (const MedalCase& medal : kMedals) {
    SCOPED_TRACE(medal.percentage);
    // The case before left one of the two end screens on, which would otherwise be mistaken for
    // this case's screen.
    ServiceProvider::GetService<UIStateService>()->SetState(UIStates::Revive, false);
    ServiceProvider::GetService<UIStateService>()->SetState(UIStates::End, false);
    MatchService& match = Playing(level);
    // Empties the record only. The handler registered before the loop goes on filling it, and the
    // signal must be counted from zero for every medal.
    ended = {};

    match.DispatchLevelCompleted(medal.percentage);
    EXPECT_EQ(match.MatchState(), MatchState::ENDED);
    EXPECT_EQ(match.Stars(), medal.stars);
    ASSERT_EQ(ended.count, 1);
    EXPECT_EQ(std::get<0>(ended.values[0]), medal.result);
    EXPECT_EQ(Save().GetLevelResult(0, level++), medal.result);
    EXPECT_TRUE(Save().GetTutorialViewed(TutorialIds::HasPlayedBefore));
    const bool lost = medal.result == MatchResult::Lost;
    EXPECT_EQ(StateActive(UIStates::Revive), lost);
    EXPECT_EQ(StateActive(UIStates::End), !lost);
  }
}

TEST_F(MatchServiceTest, AWorseEndKeepsTheBetterStoredResult) {
  MatchService& match = Playing();
  match.EndMatch(MatchResult::WonSilver, 2);
  match.ResetMatch();
  match.EndMatch(MatchResult::Lost, 0);
  // The save and the match disagree on purpose: the store keeps the best result of the level,
  // while the stars describe the match that just ended.
  EXPECT_EQ(Save().GetLevelResult(0, 0), MatchResult::WonSilver);
  EXPECT_EQ(match.Stars(), 0);
}

TEST_F(MatchServiceTest, AWatchedReviveGivesThreeLivesAndLeavesTheBlocksAlone) {
  _ads->ReportInitialized();
  _ads->ReportLoaded(AdService::Rewarded());
  MatchService& match = Playing();
  for (int i = 0; i < 3; ++i) match.DamagePlayer();
  // Nothing answers the request for a result in this test, so the lost match is ended by hand.
  // This also stores the Lost result checked at the end.
  match.EndMatch(MatchResult::Lost, 0);
  Heard<> loads, cleans, rounds;
  loads.Listen(match.OnMatchLoad);
  cleans.Listen(match.OnLevelClean);
  rounds.Listen(match.OnRoundStart);

  // Not rewarded: the revive screen stays.
  match.Revive();
  ASSERT_EQ(_ads->ShowRequests.size(), 1u);
  _ads->ReportDisplayFailed(AdService::Rewarded());
  EXPECT_EQ(match.MatchState(), MatchState::ENDED);
  EXPECT_EQ(match.NumberOfLifes(), 0);
  EXPECT_EQ(rounds.count, 0);

  // The second attempt gets a newly loaded ad, and this time it is watched to the end, which is
  // what grants the lives.
  _ads->ReportLoaded(AdService::Rewarded());
  match.Revive();
  _ads->ReportWatched(AdService::Rewarded());
  EXPECT_EQ(match.MatchState(), MatchState::WAITING);
  EXPECT_EQ(match.NumberOfLifes(), 3);
  EXPECT_TRUE(StateActive(UIStates::Game));
  EXPECT_EQ(rounds.count, 1);
  // The block area is laid out only on a load and emptied only on a clean: neither happened.
  EXPECT_EQ(loads.count, 0);
  EXPECT_EQ(cleans.count, 0);
  EXPECT_EQ(Save().GetLevelResult(0, 0), MatchResult::Lost);
}

TEST_F(MatchServiceTest, PlayNextLoadsTheFirstLevelNotWon) {
  MatchService& match = Match();
  for (int level = 0; level < 25; ++level) SetResult(0, level, MatchResult::WonBronze);
  // The search runs through the worlds in order. World 0 is all won, and a world without an entry
  // counts as not played, so its level 0 is next.
  match.PlayNext();  // world 1 has no entry
  EXPECT_EQ(match.CurrentWorldIndex(), 1);
  EXPECT_EQ(match.CurrentLevelIndex(), 0);

  // Lost counts as not won, and the earlier world goes first: level 3 of world 0 is chosen before
  // the untouched world 1.
  SetResult(0, 3, MatchResult::Lost);
  match.PlayNext();
  EXPECT_EQ(match.CurrentWorldIndex(), 0);
  EXPECT_EQ(match.CurrentLevelIndex(), 3);

  // An entry without a result for a level counts as not played.
  SetResult(0, 3, MatchResult::WonGold);
  // Levels 0 and 2 are won and level 1 has no result, so the search must stop at the gap and not
  // go on after the last level won.
  SetResult(1, 0, MatchResult::WonSilver);
  SetResult(1, 2, MatchResult::WonSilver);
  match.PlayNext();
  EXPECT_EQ(match.CurrentWorldIndex(), 1);
  EXPECT_EQ(match.CurrentLevelIndex(), 1);

  // Everything won: nothing is loaded.
  for (int level = 0; level < 25; ++level) SetResult(1, level, MatchResult::WonBronze);
  Heard<> loads;
  loads.Listen(match.OnMatchLoad);
  match.PlayNext();
  EXPECT_EQ(loads.count, 0);
}

TEST_F(MatchServiceTest, StockedPowerUpsAreUsedFromTheSaveUntilEmpty) {
  MatchService& match = Playing();
  Heard<PowerUp> used;
  used.Listen(match.OnPowerUpUsed);
  // The multiple stock pays for SPLIT_BALLS and the instant stock for THROW_BALLS. The second
  // argument of the dispatch says whether the power-up is taken from the stock.
  Save().PlayerData.set_powerupmultiplequantity(1);
  Save().PlayerData.set_powerupinstantquantity(0);

  match.DispatchUsePowerUp(PowerUp::SPLIT_BALLS, true);
  EXPECT_EQ(Save().PlayerData.powerupmultiplequantity(), 0);
  // Loading replaces the data in memory with the stored data, so the next check fails if the new
  // quantity was never written.
  Save().Load();  // what reached the store
  EXPECT_EQ(Save().PlayerData.powerupmultiplequantity(), 0);
  ASSERT_EQ(used.count, 1);
  EXPECT_EQ(std::get<0>(used.values[0]), PowerUp::SPLIT_BALLS);

  match.DispatchUsePowerUp(PowerUp::SPLIT_BALLS, true);
  match.DispatchUsePowerUp(PowerUp::THROW_BALLS, true);
  match.DispatchUsePowerUp(PowerUp::ACTIVATE_BLOCKER, true);
  EXPECT_EQ(used.count, 1);

  // A caught power-up needs no stock and leaves it alone.
  match.DispatchUsePowerUp(PowerUp::THROW_BALLS, false);
  EXPECT_EQ(used.count, 2);
  EXPECT_EQ(std::get<0>(used.values[1]), PowerUp::THROW_BALLS);
  // Still 0 and not -1: the caught power-up was not charged to the empty stock.
  EXPECT_EQ(Save().PlayerData.powerupinstantquantity(), 0);
}

// --- The power-up drop decision

struct DropCase {
  int a;  // the 0 to 99 draw
  int b;  // the 0 or 1 draw
  const char* expected;
};

TEST_F(MatchServiceTest, DropFollowsTheDrawsTheBallChanceAndTheRanges) {
  MatchService& match = Playing();  // one ball: the chance is 31.5
  _levels[0]->Level().SplitPowerUpConfig = {{40.f, 60.f}, 3.5f};
  _levels[0]->Level().ThrowBallUpChance = {{55.f, 75.f}, 4.f};
  // At or below 31.5 the second draw picks the kind, 0 for split and 1 for throw. Above it only
  // the ranges count, both ends included: 40 and 60 give a split although the second draw is 1.
  // The ranges overlap from 55 to 60 and the split range wins there, so throw begins at 61. From
  // 32 to 39 and from 76 up nothing drops.
  const DropCase cases[] = {
      {10, 0, "split"}, {10, 1, "throw"}, {31, 0, "split"}, {31, 1, "throw"},
      {32, 0, "none"},  {32, 1, "none"},  {40, 1, "split"}, {60, 1, "split"},
      {61, 0, "throw"}, {75, 0, "throw"}, {76, 1, "none"},  {99, 0, "none"},
  };
  Heard<PowerUpCreationInfo> requests;
  requests.Listen(match.OnRequestCreatePowerUp);
  Heard<> broke;
  broke.Listen(match.OnBlockBroke);
  FakeRandom random;
  for (const DropCase& drop : cases) {
    SCOPED_TRACE(testing::Message() << drop.a << ", " << drop.b);
    // Clears only the values, so the checks below look at their number and not at the running
    // count.
    requests.values.clear();
    random.QueueInt(drop.a);
    random.QueueInt(drop.b);
    match.DispatchBlockDestroyed({1.5f, -2.f});
    // Both draws are taken for every block, even when nothing drops or a range decides alone. The
    // order matters too: first the 0 to 99 draw, then the kind.
    EXPECT_EQ(random.pendingInts(), 0u);
    const std::string expected = drop.expected;
    if (expected == "none") {
      EXPECT_TRUE(requests.values.empty());
      continue;
    }
    ASSERT_EQ(requests.values.size(), 1u);
    const PowerUpCreationInfo& info = std::get<0>(requests.values[0]);
    EXPECT_EQ(info.PowerUp, expected == "split" ? PowerUp::SPLIT_BALLS : PowerUp::THROW_BALLS);
    EXPECT_EQ(info.Position, (Vec2{1.5f, -2.f}));
    EXPECT_EQ(info.Speed, expected == "split" ? 3.5f : 4.f);
  }
  EXPECT_EQ(broke.count, static_cast<int>(std::size(cases)));
}

TEST_F(MatchServiceTest, WithOneBallAndNoRangesEachKindDropsAtSixteenPercent) {
  MatchService& match = Playing();
  // A fixed seed makes the run repeatable, so the tolerance below can't fail now and then by
  // chance.
  Random::Seed(20261224);
  int split = 0, thrown = 0;
  match.OnRequestCreatePowerUp.Register(Handler<PowerUpCreationInfo>::Lambda(
      [&](PowerUpCreationInfo info) { ++(info.PowerUp == PowerUp::SPLIT_BALLS ? split : thrown); }));
  constexpr int kDraws = 400000;
  // No frame runs in this loop, so the one ball stays in play and the drop chance is the same for
  // every draw.
  for (int i = 0; i < kDraws; ++i) match.DispatchBlockDestroyed({0.f, 0.f});

  // Each count is binomial with p = 0.5 (b is 0, or 1) × 32 / 100 (a from 0 to 31) = 0.16.
  // Four standard deviations of the share (0.0023 at this many draws) fail a sound rule for
  // about one seed in 8000, and still catch a draw one value off (a from 0 to 30, or 1 to 100:
  // 0.155) or a wrong pairing of the draws (0.32 and 0).
  constexpr double kP = 0.16;
  const double tolerance = 4.0 * std::sqrt(kP * (1.0 - kP) / kDraws);
  EXPECT_NEAR(static_cast<double>(split) / kDraws, kP, tolerance);
  EXPECT_NEAR(static_cast<double>(thrown) / kDraws, kP, tolerance);
}

// The ball limit is looked at before any random draw, while the signal for the broken block is
// raised either way.
TEST_F(MatchServiceTest, AtTheBallLimitABlockStillBreaksButNothingDrops) {
  MatchService& match = Playing();
  while (!_balls->FullBallCapacity()) Launch({0.f, 0.f}, {0.f, 5.f});
  Heard<PowerUpCreationInfo> requests;
  requests.Listen(match.OnRequestCreatePowerUp);
  Heard<> broke;
  broke.Listen(match.OnBlockBroke);
  FakeRandom random;
  random.QueueInt(0);  // would drop a split at any chance
  random.QueueInt(0);
  match.DispatchBlockDestroyed({0.f, 0.f});
  EXPECT_EQ(broke.count, 1);
  EXPECT_EQ(requests.count, 0);
  EXPECT_EQ(random.pendingInts(), 2u);  // no draw taken
}

}  // namespace
}  // namespace vellomar
