#include "game/screens/ui_use_power_up_reward.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/scene/ad_gift_button_screen.h"
#include "game/screens/ad_button_scene.h"
#include "platform/render/sprite_atlas.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace vellomar {
namespace {

constexpr float kFrame = 1.f / 60.f;

// What the match saw of one fired power-up.
struct Fired {
  PowerUp powerUp;
  double at;  // real time
  MatchState state;
  int ballsAfter;
};

class UIUsePowerUpRewardTest : public AdButtonSceneTest {
 protected:
  UIUsePowerUpRewardTest() {
    Match().OnPowerUpUsed.Register(Handler<PowerUp>::Lambda([this](PowerUp powerUp) {
      _fired.push_back({powerUp, Time::unscaledTime(), Match().MatchState(), _balls->BallsInPlay()});
    }));
  }

  // The offer as the gameplay screen has it: its press also pauses the match (the screen wires
  // that when it is created, before the offer wires itself before its first frame).
  UIUsePowerUpReward& Offer(const Reward& reward, bool relatedToAds = true) {
    UIUsePowerUpReward& offer = BuildPowerUpRewardButton(CanvasRoot(), "PowerUpAd", {0.f, -600.f},
                                                         {&reward, true, false, relatedToAds});
    offer.gameObject().GetComponent<Button>()->onClick.Register<&MatchService::DispatchPauseGame>(Match());
    Frames(1);
    return offer;
  }
  // A level in play with one ball flying up the middle.
  void Play() {
    ASSERT_TRUE(Match().LoadMatch(0, 0));
    Match().DispatchInputSubmit(0.5f);
    Launch({0.f, 0.f}, {0.f, 2.f});
    Frames(2);
    ASSERT_EQ(Match().MatchState(), MatchState::PLAYING);
    ASSERT_EQ(_balls->BallsInPlay(), 1);
  }
  std::string StoredSave() { return _store.ReadString(SaveService::PLAYER_KEY).value; }

  const Reward& _splits = MakeReward("split", RewardType::PowerUpMultiple, 3);
  std::vector<Fired> _fired;
};

TEST_F(UIUsePowerUpRewardTest, AWatchedAdvertisementResumesTheMatchThenSplitsItsBallsOnRealTime) {
  Save().PlayerData.set_powerupmultiplequantity(2);
  Save().Save();
  const std::string saved = StoredSave();
  AdLoaded();
  Offer(_splits);
  Play();

  Press("PowerUpAd");
  EXPECT_EQ(Match().MatchState(), MatchState::PAUSED);
  EXPECT_EQ(Time::timeScale(), 0.f);
  EXPECT_FALSE(Shown("PowerUpAd"));
  ASSERT_EQ(_ads->ShowRequests.size(), 1u);
  Frames(60);  // the advertisement plays; nothing happens meanwhile
  EXPECT_EQ(Match().MatchState(), MatchState::PAUSED);
  EXPECT_TRUE(_fired.empty());

  const double answered = Time::unscaledTime();
  _ads->ReportWatched(AdService::Rewarded());
  EXPECT_EQ(Match().MatchState(), MatchState::PLAYING) << "resumed by the answer";
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_TRUE(_fired.empty()) << "nothing before the first delay";
  Frames(30);

  ASSERT_EQ(_fired.size(), 3u);
  const int ballsAfter[] = {3, 9, 27};
  for (size_t i = 0; i < _fired.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(_fired[i].powerUp, PowerUp::SPLIT_BALLS);
    EXPECT_EQ(_fired[i].state, MatchState::PLAYING);
    // Waits come due on the first frame at or after their time.
    EXPECT_NEAR(_fired[i].at - answered, 0.1 + 0.05 * static_cast<double>(i), kFrame + 1e-4);
    EXPECT_EQ(_fired[i].ballsAfter, ballsAfter[i]) << "every ball in play splits";
  }
  EXPECT_EQ(_balls->BallsInPlay(), 27);
  EXPECT_EQ(Save().PlayerData.powerupmultiplequantity(), 2) << "the stock is left alone";
  EXPECT_EQ(StoredSave(), saved) << "nothing is saved";
}

TEST_F(UIUsePowerUpRewardTest, AnUnrewardedAnswerFiresNothingAndAnEarlyCloseAnswersNothing) {
  struct Case {
    const char* outcome;
    void (*report)(ScriptedAdsSdk&);  // none: answered inside the press
    MatchState after;
  };
  // Nothing loaded (a button left up after its advertisement was used) and a display failure
  // are answers: play goes on. A close before the end answers nothing, so the match stays
  // paused for the player to resume from the pause screen.
  const Case cases[] = {
      {"nothing loaded", nullptr, MatchState::PLAYING},
      {"display failed", [](ScriptedAdsSdk& sdk) { sdk.ReportDisplayFailed(AdService::Rewarded()); },
       MatchState::PLAYING},
      {"closed early", [](ScriptedAdsSdk& sdk) { sdk.ReportHidden(AdService::Rewarded()); },
       MatchState::PAUSED}};
  AdLoaded();
  Offer(_splits).shouldTurnOff = false;
  Play();
  // The advertisement that was ready is used up elsewhere; the next one is still loading.
  _ads->ReportDisplayFailed(AdService::Rewarded());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    Press("PowerUpAd");
    if (c.report != nullptr) {
      ASSERT_EQ(Match().MatchState(), MatchState::PAUSED);
      c.report(*_ads);
    }
    Frames(30);
    EXPECT_EQ(Match().MatchState(), c.after);
    EXPECT_TRUE(_fired.empty());
    EXPECT_EQ(_balls->BallsInPlay(), 1);
    AdLoaded();
  }
}

TEST_F(UIUsePowerUpRewardTest, ThrowBallsAndRewardsThatAreNoPowerUp) {
  struct Case {
    RewardType type;
    int fired;
    int warnings;
  };
  const Case cases[] = {{RewardType::PowerUpInstante, 2, 0}, {RewardType::Diamond, 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    _fired.clear();
    _log.Clear();
    const Reward& reward =
        MakeReward("reward" + std::to_string(static_cast<int>(c.type)), c.type, c.fired ? c.fired : 3);
    const int diamonds = Save().PlayerData.diamonds();
    // Granted at once, without an advertisement.
    Offer(reward, false);
    Press("PowerUpAd");
    Frames(20);
    EXPECT_EQ(static_cast<int>(_fired.size()), c.fired);
    for (const Fired& f : _fired) EXPECT_EQ(f.powerUp, PowerUp::THROW_BALLS);
    const auto warnings = std::count_if(_log.Lines().begin(), _log.Lines().end(), [](const LogLine& line) {
      return line.level == LogLevel::Warning && line.text == "NO POWER UP VALID TO RELEASE";
    });
    EXPECT_EQ(warnings, c.warnings);
    EXPECT_EQ(Save().PlayerData.diamonds(), diamonds) << "a power-up offer grants nothing into the save";
    _scene.Destroy(*_scene.Find("PowerUpAd", true));
    Frames(1);
  }
  EXPECT_TRUE(_ads->ShowRequests.empty());
}

TEST_F(UIUsePowerUpRewardTest, ShowsItsPowerUpsPictureAndHidesWhenNoAdvertisementIsReady) {
  SpriteAtlas& atlas = _scene.AddSystem<SpriteAtlas>();
  const Sprite icon = atlas.AddGenerated(_splits.Skin, 8, 8, [](int, int, int, int) {
    return Color{0.2f, 0.6f, 1.f, 1.f};
  });
  UIUsePowerUpReward& offer = Offer(_splits);
  ASSERT_NE(offer.imageReward, nullptr);
  EXPECT_EQ(offer.imageReward->sprite().id, icon.id);
  EXPECT_FALSE(Shown("PowerUpAd")) << "no advertisement was ready when it started";
  AdLoaded();
  EXPECT_FALSE(Shown("PowerUpAd"));
}

}  // namespace
}  // namespace vellomar
