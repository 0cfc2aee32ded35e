/*
 * Presses gift buttons against a scripted advertisement SDK and checks when they show, when they
 * grant and what is saved. A button tied to advertisements takes its visibility from whether one
 * is ready when it is built, so tests load one first; its press sends a show request, and the
 * grant waits until the test reports an outcome. A direct button grants on the press itself.
 * Grants are followed into the player data, the stored save and, where configured, the reward
 * popup.
 */
#include "game/screens/ui_ad_gift_button.h"

#include <gtest/gtest.h>

#include "game/data/save_codec.h"
#include "game/scene/ad_gift_button_screen.h"
#include "game/screens/ad_button_scene.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace vellomar {
namespace {

class UIAdGiftButtonTest : public AdButtonSceneTest {
 protected:
  UIAdGiftButton& Gift(const AdGiftButtonOptions& options, const char* name = "Gift") {
    return BuildAdGiftButton(CanvasRoot(), name, {0.f, 0.f}, options);
  }
  // Decodes the save text in the store instead of asking the save service, so it shows what was
  // really written. -1 means no save was found, which keeps that case apart from a saved 0.
  int StoredDiamonds() {
    PlayerGameData stored;
    const StoreRead<std::string> text = _store.ReadString(SaveService::PLAYER_KEY);
    if (!text.found()) return -1;
    EXPECT_FALSE(DecodeSave(text.value, stored).has_value());
    return stored.diamonds();
  }
  bool PopupOn() { return StateActive(UIStates::RewardPopUp); }

  const Reward& _diamonds = MakeReward("diamonds", RewardType::Diamond, 25);
};

TEST_F(UIAdGiftButtonTest, VisibilityFollowsTheAdvertisementOnlyAsConfigured) {
  // Built while nothing is loaded: the advertisement-bound one stays hidden when one loads,
  // the direct one appears then, and only for the rewarded placement.
  Gift({&_diamonds}, "Bound");
  Gift({&_diamonds, true, true, false}, "Direct");
  EXPECT_FALSE(Shown("Bound"));
  EXPECT_TRUE(Shown("Direct"));
  // The direct button is already showing, so it is hidden by hand; otherwise its later appearance
  // would not prove that it reacts to the load.
  _scene.Find("Direct")->SetActive(false);
  _ads->ReportLoaded("some-other-placement");
  EXPECT_FALSE(Shown("Direct"));
  AdLoaded();
  EXPECT_FALSE(Shown("Bound"));
  EXPECT_TRUE(Shown("Direct"));

  // Built while one is ready: shown.
  Gift({&_diamonds}, "BoundReady");
  EXPECT_TRUE(Shown("BoundReady"));
}

TEST_F(UIAdGiftButtonTest, AnAnsweredAdvertisementGrantsSavesAndOpensThePopupWhateverItSays) {
  struct Case {
    const char* outcome;
    void (*report)(ScriptedAdsSdk&);
  };
  // A failed display must grant the same 25 as a watched advertisement. Closing one early, tested
  // further down, grants nothing.
  const Case cases[] = {
      {"watched", [](ScriptedAdsSdk& sdk) { sdk.ReportWatched(AdService::Rewarded()); }},
      {"display failed", [](ScriptedAdsSdk& sdk) { sdk.ReportDisplayFailed(AdService::Rewarded()); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    AdLoaded();
    const int before = Save().PlayerData.diamonds();
    // Both rounds share one scene, so the popup state and queue left by the first are cleared;
    // otherwise the popup would already be on before the second answer.
    ServiceProvider::GetService<UIStateService>()->SetState(UIStates::RewardPopUp, false);
    UIRewardPopupQueue::Clear();
    const std::string name = std::string("Gift ") + c.outcome;
    Gift({&_diamonds}, name.c_str());
    ASSERT_TRUE(Shown(name));

    Press(name);
    EXPECT_FALSE(Shown(name)) << "hides when pressed";
    // The difference of the addresses is the round's index, so one request is expected after the
    // first press and two after the second.
    EXPECT_EQ(_ads->ShowRequests.size(), static_cast<size_t>(&c - cases + 1));
    EXPECT_EQ(Save().PlayerData.diamonds(), before) << "nothing before the answer";
    EXPECT_FALSE(PopupOn());

    c.report(*_ads);
    EXPECT_EQ(Save().PlayerData.diamonds(), before + 25);
    EXPECT_EQ(StoredDiamonds(), before + 25) << "saved at once";
    EXPECT_TRUE(PopupOn());
    const RewardPopupConfig& popup = UIRewardPopupQueue::Current();
    EXPECT_EQ(popup.Reward, &_diamonds);
    EXPECT_EQ(popup.Amount, 25);
    EXPECT_FALSE(popup.OfferDoubleRewards);
  }
}

TEST_F(UIAdGiftButtonTest, AnAdvertisementClosedEarlyGrantsNothing) {
  AdLoaded();
  Gift({&_diamonds});
  Press("Gift");
  _ads->ReportHidden(AdService::Rewarded());
  // A few frames give a grant that was merely delayed the time to show up.
  Frames(3);
  EXPECT_EQ(Save().PlayerData.diamonds(), 0);
  // Zero and not -1: a save is in the store, and it holds no diamonds.
  EXPECT_EQ(StoredDiamonds(), 0) << "nothing was granted into the store";
  EXPECT_FALSE(PopupOn());
}

TEST_F(UIAdGiftButtonTest, ADirectGiftGrantsOnEveryPressWithoutAnAdvertisement) {
  // Stays up when told not to turn off, and opens no popup when told not to.
  Gift({&_diamonds, false, false, false});
  Press("Gift");
  Press("Gift");
  EXPECT_TRUE(_ads->ShowRequests.empty());
  // Two presses of 25 make 50, which also needs the button to stay pressable after the first.
  EXPECT_EQ(Save().PlayerData.diamonds(), 50);
  EXPECT_EQ(StoredDiamonds(), 50);
  EXPECT_FALSE(PopupOn());
  EXPECT_TRUE(Shown("Gift"));
}

TEST_F(UIAdGiftButtonTest, AnAnswerAfterTheButtonIsGoneIsDropped) {
  AdLoaded();
  Gift({&_diamonds});
  Press("Gift");
  // The press has hidden the button, so the search must include inactive objects.
  _scene.Destroy(*_scene.Find("Gift", true));
  Frames(1);
  // The reward is reported with the button already destroyed, so its pending request must neither
  // grant nor touch the freed object.
  _ads->ReportRewarded(AdService::Rewarded());
  EXPECT_EQ(Save().PlayerData.diamonds(), 0);
  // And a load after it no longer reaches it.
  AdLoaded();
}

TEST_F(UIAdGiftButtonTest, TheCaptionFollowsTheLanguage) {
  Gift({&_diamonds, true, true, false});
  Frames(2);  // the string tables finish starting a frame after they are asked
  const Text* caption = _scene.Find("Canvas/Gift/Caption")->GetComponent<Text>();
  EXPECT_EQ(caption->text(), "FREE");
  // No frame runs between choosing a language and reading the caption, so the text has to change
  // within the call.
  Localization::Library().SelectLocale(1);
  EXPECT_EQ(caption->text(), "GRÁTIS");
  Localization::Library().SelectLocale(2);
  EXPECT_EQ(caption->text(), "GRATIS");
}

}  // namespace
}  // namespace vellomar
