/*
 * Plays the settings screen through its own buttons and checks the effects outside it: the mixer
 * level, the labels, the addresses opened, the review flow and the data in the store. The
 * fixture's helpers decode the stored text afresh at each call, so a check on them proves that a
 * value was written and not just changed in memory. Tests of the running screen call Start()
 * before raising the settings state, and anything the run should find in the store goes in before
 * Start().
 */
#include "game/screens/ui_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "game/data/save_codec.h"
#include "game/screens/ui_localized_text.h"
#include "game/services/build_config.h"
#include "platform/sdk/url_encoding.h"
#include "settings_screens_fixture.h"

namespace vellomar {
namespace {

constexpr const char* kCard = "Canvas/Settings/Card";

class UISettingsTest : public SettingsScreensTest {
 protected:
  // What the store holds under the settings key; empty when nothing was written.
  std::string StoredSettings() {
    const StoreRead<std::string> text = _store.ReadString(SettingsService::SETTINGS_KEY);
    return text.found() ? text.value : std::string();
  }
  bool StoredSoundOn() {
    std::string problem;
    // A problem reported by the parse fails the test without stopping it, so the flag returned
    // after one proves nothing.
    const SettingsData stored = SettingsService::FromJson(StoredSettings(), problem);
    EXPECT_TRUE(problem.empty()) << problem;
    return stored.IsVolumeOn;
  }
  PlayerGameData StoredSave() {
    PlayerGameData stored;
    const StoreRead<std::string> text = _store.ReadString(SaveService::PLAYER_KEY);
    // With no record stored, the caller gets a default PlayerGameData, so a missing save shows up
    // in the caller's comparisons and not here.
    if (text.found()) {
      EXPECT_FALSE(DecodeSave(text.value, stored).has_value());
    }
    return stored;
  }
  static std::string Path(const std::string& below) { return std::string(kCard) + "/" + below; }
};

TEST_F(UISettingsTest, SoundOffOpensMutedAndOnePressTurnsItOnAndStoresItAtOnce) {
  SettingsData muted;
  muted.IsVolumeOn = false;
  ASSERT_TRUE(_store.SetString(SettingsService::SETTINGS_KEY, SettingsService::ToJson(muted)));
  Start();
  SetState(kSettingsState, true);
  // AudioOff is hidden while muted and shown while sound plays, so go by the decibels and not by
  // the name: -80 goes with hidden, 0 with shown.
  EXPECT_FALSE(Shown(Path("SoundRow/BtnAudio/AudioOff")));
  EXPECT_EQ(MasterDecibels(), -80.f);
  EXPECT_EQ(TextOf(Path("SoundRow/BtnAudio/Word/Label")), "OFF");

  Press(Path("SoundRow/BtnAudio"));
  EXPECT_TRUE(Shown(Path("SoundRow/BtnAudio/AudioOff")));
  EXPECT_EQ(MasterDecibels(), 0.f);
  EXPECT_TRUE(StoredSoundOn()) << "stored before the screen closes: quitting here keeps it";

  // Closing the screen stores the settings as well, so the value is read once more to show that
  // the close does not bring the muted one back.
  Press(Path("BtnCloseSettings"));
  Settle();
  EXPECT_FALSE(Shown("Canvas/Settings"));
  EXPECT_TRUE(StoredSoundOn());
}

TEST_F(UISettingsTest, AFreshStartPlaysSoundAndStoresTheSettingsWhenTheScreenCloses) {
  Start();
  // Starting stores nothing, so the text found at the end comes from opening and closing the
  // screen, with no button pressed.
  EXPECT_EQ(StoredSettings(), "");
  SetState(kSettingsState, true);
  EXPECT_TRUE(Shown(Path("SoundRow/BtnAudio/AudioOff")));
  EXPECT_EQ(MasterDecibels(), 0.f);
  SetState(kSettingsState, false);
  ASSERT_NE(StoredSettings(), "");
  EXPECT_TRUE(StoredSoundOn());
}

TEST_F(UISettingsTest, TogglingTwiceLeavesTheStoredValueAsItWas) {
  Start();
  SetState(kSettingsState, true);
  // A fresh run has its sound on, so the first press mutes (-80 dB, stored off) and the second
  // restores it (0 dB, stored on).
  Press(Path("SoundRow/BtnAudio"));
  EXPECT_FALSE(StoredSoundOn());
  EXPECT_EQ(MasterDecibels(), -80.f);
  Press(Path("SoundRow/BtnAudio"));
  EXPECT_TRUE(StoredSoundOn());
  EXPECT_EQ(MasterDecibels(), 0.f);
}

TEST_F(UISettingsTest, TheCurrentLanguageCannotBePressedAndAChoiceRelabelsTheScreenAndIsStored) {
  Start();
  // Locale 1 is Portuguese and 2 Spanish. Set before the screen opens, it tests the labels on
  // opening; the press below tests relabelling a screen already open.
  Language().SetLocale(1, true);
  SetState(kSettingsState, true);
  EXPECT_TRUE(ButtonOf(Path("Languages/BtnLangEN")).interactable());
  EXPECT_FALSE(ButtonOf(Path("Languages/BtnLangPT")).interactable());
  EXPECT_TRUE(ButtonOf(Path("Languages/BtnLangES")).interactable());
  EXPECT_EQ(TextOf(Path("Heading/Title")), "CONFIGURAÇÕES");
  EXPECT_EQ(TextOf(Path("SoundRow/Name/Label")), "Som");

  Press(Path("Languages/BtnLangES"));
  EXPECT_TRUE(ButtonOf(Path("Languages/BtnLangEN")).interactable());
  EXPECT_TRUE(ButtonOf(Path("Languages/BtnLangPT")).interactable());
  EXPECT_FALSE(ButtonOf(Path("Languages/BtnLangES")).interactable());
  EXPECT_EQ(Language().OnLocaleSet.Value(), 2);
  EXPECT_EQ(TextOf(Path("Heading/Title")), "AJUSTES");
  EXPECT_EQ(TextOf(Path("BtnShare/Label")), "COMPARTIR");
  // Every label of the open screen reads the Spanish table (none left in Portuguese).
  for (const UILocalizedText* label :
       _settings->gameObject().GetComponentsInChildren<UILocalizedText>(true)) {
    // Looked up after the press, so the table answers in Spanish. The check for an empty string
    // keeps a blank label from matching a missing key.
    const std::string spanish = Localization::Library().GetString(label->Key);
    EXPECT_FALSE(spanish.empty()) << label->Key << " is missing from the table";
    EXPECT_EQ(label->gameObject().GetComponent<Text>()->text(), spanish) << label->Key;
  }
  // The language is kept in the player's save, not with the sound flag under the settings key.
  const PlayerGameData stored = StoredSave();
  EXPECT_TRUE(stored.islocalizationset());
  EXPECT_EQ(stored.localization(), 2);

  SetState(UIStates::RatePopup, true);
  EXPECT_EQ(TextOf("Canvas/PreRateUsPopup/Card/BtnLater/Label"), "Ahora no")
      << "a screen opened later reads it too";
  SetState(UIStates::RatePopup, false);

  Press(Path("Languages/BtnLangEN"));
  EXPECT_EQ(TextOf(Path("Heading/Title")), "SETTINGS");
  EXPECT_FALSE(ButtonOf(Path("Languages/BtnLangEN")).interactable());
}

TEST_F(UISettingsTest, ShareOpensOneComposeAddressWhoseTextEndsWithTheStorePage) {
  Start();
  SetState(kSettingsState, true);
  Press(Path("BtnShare"));
  ASSERT_EQ(_opener->opened().size(), 1u);
  const std::string& address = _opener->opened()[0];
  const BuildConfig& build = *BuildConfig::Current();
  // rfind from position 0 is a prefix test. It expects a configured share address with no query of
  // its own; the next test covers one that already has a query.
  EXPECT_EQ(address.rfind(build.ShareIntentUrl + "?text=", 0), 0u) << address;
  const auto raw = QueryValue(address, "text");
  ASSERT_TRUE(raw.has_value());
  const auto text = PercentDecode(*raw);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, std::string(UISettings::kShareText) + build.StorePageUrl);
  EXPECT_TRUE(IsOpenableAddress(address));
}

TEST_F(UISettingsTest, TheShareTextSurvivesStoreAddressesWithReservedCharacters) {
  // The links carry characters that mean something in a query. The "%20" in the third has to come
  // back as those three characters, not as a space, so its percent sign must itself be encoded.
  const char* kLinks[] = {
      "https://play.example.org/store/apps/details?id=org.vellomar.game",
      "https://s.example.org/app?id=1&referrer=menu#reviews",
      "https://s.example.org/a%20b/c+d",
      "https://s.example.org/it's",
  };
  for (const char* link : kLinks) {
    for (const char* intent :
         {"https://twitter.com/intent/tweet", "https://twitter.com/intent/tweet?via=vellomar"}) {
      const std::string address = UISettings::ShareAddress(intent, link);
      EXPECT_TRUE(IsOpenableAddress(address)) << address;
      const auto raw = QueryValue(address, "text");
      ASSERT_TRUE(raw.has_value()) << address;
      // A raw "&" would cut the text short and a raw "#" would start the fragment, so the value is
      // checked before it is decoded.
      EXPECT_EQ(raw->find_first_of(" ?&#/:"), std::string_view::npos) << address;
      EXPECT_EQ(PercentDecode(*raw), std::string(UISettings::kShareText) + link) << address;
      EXPECT_EQ(raw->substr(0, 3), "I'm") << "the apostrophe stays as it is";
    }
  }
  // A parameter already in the share address keeps its value when the text is added.
  EXPECT_EQ(
      QueryValue(UISettings::ShareAddress("https://twitter.com/intent/tweet?via=v", "https://x.org"), "via"),
      "v");
}

TEST_F(UISettingsTest, TheSocialButtonOpensThePublishersPage) {
  Start();
  SetState(kSettingsState, true);
  Press(Path("BtnSocial"));
  ASSERT_EQ(_opener->opened().size(), 1u);
  EXPECT_EQ(_opener->opened()[0], BuildConfig::Current()->SocialPageUrl);
}

TEST_F(UISettingsTest, RateLaunchesTheReviewFlowOnceInARun) {
  Start();
  ReviewPrepared();
  SetState(kSettingsState, true);
  Press(Path("BtnRateUs"));
  EXPECT_EQ(_review->Launches.size(), 1u);
  // The first launch is answered and given two frames to finish, so the second press is refused
  // because the flow has already run, not because it is still open.
  _review->AnswerLaunch();
  Frames(2);
  Press(Path("BtnRateUs"));
  EXPECT_EQ(_review->Launches.size(), 1u);
  EXPECT_TRUE(Shown("Canvas/Settings")) << "rating from the settings leaves them open";
}

TEST_F(UISettingsTest, TheStoredVolumeCanBeAppliedBeforeTheScreenIsEverOpened) {
  // Start() is not called and no screen state is set: ApplyVolume needs only a mixer and the
  // settings.
  AudioMixer& mixer = AudioSystem::Of(_scene).mixer();
  SettingsData settings;
  settings.IsVolumeOn = false;
  UISettings::ApplyVolume(mixer, settings);
  EXPECT_EQ(MasterDecibels(), -80.f);
  settings.IsVolumeOn = true;
  UISettings::ApplyVolume(mixer, settings);
  EXPECT_EQ(MasterDecibels(), 0.f);
}

}  // namespace
}  // namespace vellomar
