/*
 * Checks that the music follows the active UI state, with one track for the menu and one for the
 * game. Both states are registered on layer 0, so setting one clears the other, and only the test
 * with an unshared state has two on at once. The tests change states through the service, let
 * frames pass and then read the events of the silent backend.
 */
#include "audio/ui_bgms.h"

#include <gtest/gtest.h>

#include "audio_scene.h"
#include "ui_states/ui_state_service.h"

namespace vellomar {
namespace {

class UIBGMsTest : public AudioSceneTest {
 protected:
  void SetUp() override {
    AudioSceneTest::SetUp();
    Pack("BGM_mainmenu", {0.5f});
    Pack("BGM_gameplay", {0.5f});
    states().RegisterState(_menu, 0);
    states().RegisterState(_game, 0);
    GameObject& object = Compose("Music");
    // The tracks and states are filled in before SetActive, so the component is never enabled half
    // set up.
    _bgms = &object.AddComponent<UIBGMs>();
    _bgms->BGM_mainmenu = AudioName("BGM_mainmenu");
    _bgms->BGM_gameplay = AudioName("BGM_gameplay");
    _bgms->mainmenu = _menu;
    _bgms->gameplay = _game;
    object.SetActive(true);
  }
  UIStateService& states() { return *ServiceProvider::GetService<UIStateService>(); }
  int MenuPlays() { return Plays("BGM_mainmenu0"); }
  int GamePlays() { return Plays("BGM_gameplay0"); }

  const UIStateAsset _menu{"Menu"};
  const UIStateAsset _game{"Game"};
  UIBGMs* _bgms = nullptr;
};

TEST_F(UIBGMsTest, NeitherStateActiveChangesNothing) {
  Frames(5);
  EXPECT_EQ(_bgms->CurrentAudio, CurrentAudio::UNINITIALIZED);
  EXPECT_TRUE(backend().events().empty());
}

TEST_F(UIBGMsTest, TheMenuTrackStartsOnceWhileTheMenuStays) {
  states().SetState(_menu, true);
  // Repeated checks must notice that the menu track is already current; otherwise each call would
  // start it again and the count would pass 1.
  for (int i = 0; i < 3; ++i) _bgms->CheckAudioSource();
  Frames(10);
  EXPECT_EQ(MenuPlays(), 1);
  EXPECT_EQ(_bgms->CurrentAudio, CurrentAudio::MAIN_MENU);
}

TEST_F(UIBGMsTest, SwitchingScreensSwitchesTracksAtOnce) {
  states().SetState(_menu, true);
  Frames(1);
  states().SetState(_game, true);
  Frames(1);
  EXPECT_EQ(_bgms->CurrentAudio, CurrentAudio::GAMEPLAY);
  EXPECT_EQ(GamePlays(), 1);
  EXPECT_EQ(backend().Count(SilentAudioBackend::EventKind::Stop, "BGM_mainmenu0"), 1);
  // One clip playing right after the switch shows that the old track is stopped, not faded out
  // under the new one.
  EXPECT_EQ(backend().PlayingCount(), 1);
  states().SetState(_menu, true);
  Frames(1);
  EXPECT_EQ(MenuPlays(), 2);
  EXPECT_EQ(backend().PlayingCount(), 1);
}

TEST_F(UIBGMsTest, WithBothStatesActiveTheTrackPlayingStays) {
  const UIStateAsset overlay{"Overlay"};  // unshared, so it can be on with Game
  // Overlay takes the place of the menu state, so the component now sees both of its states
  // active.
  _bgms->mainmenu = overlay;
  states().SetState(_game, true);
  Frames(1);
  states().SetState(overlay, true);
  Frames(5);
  EXPECT_EQ(_bgms->CurrentAudio, CurrentAudio::GAMEPLAY);
  EXPECT_EQ(GamePlays(), 1);
  EXPECT_EQ(MenuPlays(), 0);
  // With Game off only the overlay is left, and the switch that was held back happens within a
  // frame.
  states().SetState(_game, false);
  Frames(1);
  EXPECT_EQ(_bgms->CurrentAudio, CurrentAudio::MAIN_MENU);
}

}  // namespace
}  // namespace vellomar
