/*
 * Brings matches to their end and checks what the end screen shows, what it grants and which level
 * it starts next. SetUp builds the screens and loads level 0; each test then ends the match with a
 * result and a star count and runs kPanelFrames before it reads texts, taps buttons or answers an
 * advertisement. Balances are read from the live save and, where saving at once matters, also
 * through Stored.
 */
#include "game/screens/ui_end.h"

#include "game/screens/match_screens_fixture.h"
#include "platform/sdk/localization_library.h"
#include "platform/ui/image.h"

namespace vellomar {
namespace {

class UIEndTest : public MatchScreensTest {
 protected:
  void SetUp() override {
    BuildScreens();
    StartLevel(0);
  }
  // A star counts as lit when its Lit image is enabled; whether the object itself is active is not
  // looked at.
  bool StarLit(int i) { return Object("Star" + std::to_string(i) + "/Lit").GetComponent<Image>()->enabled(); }
};

// One medal and the screen it must give. The counter is the text for four diamonds a star, so 2
// stars read "x 8"; replay tells whether the replay button is offered, which gold does not do.
struct MedalCase {
  MatchResult result;
  int stars;
  const char* counter;
  bool replay;
};
constexpr MedalCase kMedals[] = {
    {MatchResult::WonGold, 3, "x 12", false},
    {MatchResult::WonSilver, 2, "x 8", true},
    {MatchResult::WonBronze, 1, "x 4", true},
};

TEST_F(UIEndTest, ShowsTheMedalAndGrantsFourDiamondsAStarSavedAtOnce) {
  for (const MedalCase& medal : kMedals) {
    StartLevel(0);
    // Read anew for every medal, because the earlier grants stay in the save: starting from 0, the
    // balance would go to 12, 20 and 24.
    const int before = Save().PlayerData.diamonds();
    _match->EndMatch(medal.result, medal.stars);
    Frames(kPanelFrames);
    SCOPED_TRACE(medal.counter);
    ASSERT_TRUE(Shown("End"));
    EXPECT_FALSE(Shown("Revive"));
    EXPECT_EQ(TextOf("BigDiamondCounter"), medal.counter);
    // Stars light from index 0 upwards: silver lights 0 and 1 and leaves 2 dark.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(StarLit(i), i < medal.stars) << i;
    EXPECT_TRUE(Shown("WinText"));
    EXPECT_FALSE(Shown("TryAgainText"));
    EXPECT_EQ(Shown("ReplayButton"), medal.replay);
    EXPECT_TRUE(Shown("ClaimDoubleDiamonds"));
    EXPECT_EQ(Save().PlayerData.diamonds(), before + medal.stars * 4);
    EXPECT_EQ(Stored().diamonds(), before + medal.stars * 4);
  }
}

// Back on the end screen from another screen, nothing is granted again; the next won match
// grants its own.
TEST_F(UIEndTest, EachEndedMatchGrantsOnce) {
  _match->EndMatch(MatchResult::WonGold, 3);
  Frames(kPanelFrames);
  const int afterWin = Save().PlayerData.diamonds();
  // Hiding and showing the panel runs its activation again with no new EndMatch. The counter must
  // still tell of the last win while the balance stays put.
  Object("End").SetActive(false);
  Object("End").SetActive(true);
  EXPECT_EQ(TextOf("BigDiamondCounter"), "x 12");
  EXPECT_EQ(Save().PlayerData.diamonds(), afterWin);

  StartLevel(1);
  _match->EndMatch(MatchResult::WonBronze, 1);
  Frames(kPanelFrames);
  EXPECT_EQ(Save().PlayerData.diamonds(), afterWin + 4);
}

TEST_F(UIEndTest, NextComesUpAfterItsDelayAndPlaysTheNextLevel) {
  _match->EndMatch(MatchResult::WonGold, 3);
  Frames(kPanelFrames);
  EXPECT_FALSE(Shown("PlayNextButton"));
  // The delay in seconds becomes frames at 60 a second. The cast drops any fraction, and the two
  // extra frames carry the run past the delay.
  Frames(static_cast<int>(_end->TimeUntilShowInsterstitial * 60.f) + 2);
  ASSERT_TRUE(Shown("PlayNextButton"));
  Tap("PlayNextButton");
  EXPECT_EQ(_match->CurrentLevelIndex(), 1);
  EXPECT_EQ(_match->MatchState(), MatchState::WAITING);
  Frames(kPanelFrames);
  EXPECT_FALSE(Shown("End"));
  EXPECT_TRUE(Shown("Game"));
}

TEST_F(UIEndTest, ReplayPlaysTheSameLevelAgain) {
  _match->EndMatch(MatchResult::WonBronze, 1);
  Frames(kPanelFrames);
  // Listening starts after SetUp has loaded the level, so the count holds only the load caused by
  // the button.
  Heard<> loads;
  loads.Listen(_match->OnMatchLoad);
  Tap("ReplayButton");
  EXPECT_EQ(loads.count, 1);
  EXPECT_EQ(_match->CurrentLevelIndex(), 0);
  EXPECT_EQ(_match->MatchState(), MatchState::WAITING);
}

TEST_F(UIEndTest, DoublingAfterTheAdvertisementGrantsAgainSavesAndPlaysNext) {
  ReadyAd();
  _match->EndMatch(MatchResult::WonGold, 3);
  Frames(kPanelFrames);
  const int afterWin = Save().PlayerData.diamonds();
  Heard<> cleans;
  cleans.Listen(_match->OnLevelClean);
  // The tap alone cleans the level and requests the advertisement; the second grant and the next
  // level wait for the answer.
  Tap("ClaimDoubleDiamonds");
  EXPECT_EQ(cleans.count, 1);
  ASSERT_EQ(_ads->ShowRequests.size(), 1u);
  EXPECT_EQ(Save().PlayerData.diamonds(), afterWin);  // nothing before the answer
  _ads->ReportWatched(AdService::Rewarded());
  // Gold gave 12 when the match ended and doubling adds the same 12 again, 24 in all.
  EXPECT_EQ(Save().PlayerData.diamonds(), afterWin + 12);
  EXPECT_EQ(Stored().diamonds(), afterWin + 12);
  EXPECT_EQ(_match->CurrentLevelIndex(), 1);
  EXPECT_EQ(_match->MatchState(), MatchState::WAITING);
}

// A reported failure still doubles; an advertisement closed early answers nothing, so nothing
// happens and the screen stays.
TEST_F(UIEndTest, AFailedAdvertisementDoublesAndAClosedOneDoesNothing) {
  ReadyAd();
  _match->EndMatch(MatchResult::WonGold, 3);
  Frames(kPanelFrames);
  const int afterWin = Save().PlayerData.diamonds();

  Tap("ClaimDoubleDiamonds");
  _ads->ReportHidden(AdService::Rewarded());
  EXPECT_EQ(Save().PlayerData.diamonds(), afterWin);
  EXPECT_EQ(_match->MatchState(), MatchState::ENDED);
  Frames(kPanelFrames);
  EXPECT_TRUE(Shown("End"));

  // Reports an advertisement as loaded again, so that the second tap has one to show.
  _ads->ReportLoaded(AdService::Rewarded());
  Tap("ClaimDoubleDiamonds");
  _ads->ReportDisplayFailed(AdService::Rewarded());
  EXPECT_EQ(Save().PlayerData.diamonds(), afterWin + 12);
  EXPECT_EQ(_match->CurrentLevelIndex(), 1);
}

TEST_F(UIEndTest, ALabelFollowsTheLanguage) {
  _match->EndMatch(MatchResult::WonGold, 3);
  Frames(kPanelFrames);
  LocalizationLibrary& library = Localization::Library();
  (void)library.InitializationOperation();
  Frames(3);
  const auto& locales = library.AvailableLocales();
  // Looks a locale up by its code, so the test does not depend on the order of the list. An
  // unknown code gives size(), one past the last valid index.
  const auto index = [&](const char* code) {
    for (std::size_t i = 0; i < locales.size(); ++i)
      if (locales[i].Code == code) return i;
    return locales.size();
  };
  // The label is read without running a frame in between, so the new text has to arrive during
  // SelectLocale itself.
  library.SelectLocale(index("pt"));
  EXPECT_EQ(TextOf("ClaimDoubleDiamonds/Face/Label"), "Dobrar");
  library.SelectLocale(index("es"));
  EXPECT_EQ(TextOf("ClaimDoubleDiamonds/Face/Label"), "Duplicar");
  library.SelectLocale(index("en"));
  EXPECT_EQ(TextOf("ClaimDoubleDiamonds/Face/Label"), "Double");
}

}  // namespace
}  // namespace vellomar
