#include <gtest/gtest.h>

#include "audio/audio_button_player.h"
#include "audio/audio_footstep_player.h"
#include "audio/audio_master.h"
#include "audio/audio_player.h"
#include "audio/audio_slider.h"
#include "audio_scene.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/slider.h"

namespace vellomar {
namespace {

class AudioPlayersTest : public AudioSceneTest {
 protected:
  void SetUp() override {
    AudioSceneTest::SetUp();
    Pack("Sfx", {1.f}, 3);  // voices play clip "Sfx0"
    Pack("Other", {1.f});   // voices play clip "Other0"
  }

  template <class T>
  T& Player(const char* name, bool active = true) {
    GameObject& object = Compose(name);
    T& player = object.AddComponent<T>();
    player.AudioName = AudioName("Sfx");
    object.SetActive(active);
    return player;
  }
};

TEST_F(AudioPlayersTest, PlayerVariantsPlayOnTheirEvents) {
  AudioPlayer& plain = Player<AudioPlayer>("Plain");
  EXPECT_EQ(Plays("Sfx0"), 0);
  plain.Play2D();
  EXPECT_EQ(Plays("Sfx0"), 1);

  Player<AudioAwakePlayer>("Awake");
  EXPECT_EQ(Plays("Sfx0"), 1);  // not before its first frame
  Frames(2);
  EXPECT_EQ(Plays("Sfx0"), 2);  // once

  AudioOnEnablePlayer& onEnable = Player<AudioOnEnablePlayer>("OnEnable");
  EXPECT_EQ(Plays("Sfx0"), 3);
  Frames(1);  // a sound starts at most once a frame
  onEnable.gameObject().SetActive(false);
  onEnable.gameObject().SetActive(true);
  EXPECT_EQ(Plays("Sfx0"), 4);
}

TEST_F(AudioPlayersTest, OnActivePlayerStopsItsSoundWhenDeactivated) {
  audio().Play2D(AudioName("Other"));
  AudioOnActivePlayer& player = Player<AudioOnActivePlayer>("Active");
  EXPECT_EQ(backend().PlayingCount(), 2);
  player.gameObject().SetActive(false);
  EXPECT_EQ(backend().PlayingCount(), 1);  // the other name's sound plays on
  EXPECT_EQ(backend().Count(SilentAudioBackend::EventKind::Stop, "Sfx0"), 1);
}

TEST_F(AudioPlayersTest, FootstepsKeepTheirMinimumIntervalOfRealTime) {
  AudioFootstepPlayer& steps = Player<AudioFootstepPlayer>("Feet");
  steps.transform().SetPosition({-5.f, 0.f, 0.f});
  steps.PlayFootstep();  // real time 0: within the interval of the start
  EXPECT_EQ(Plays("Sfx0"), 0);
  Frames(7);  // 0.117 s
  steps.PlayFootstep();
  EXPECT_EQ(Plays("Sfx0"), 1);
  EXPECT_FLOAT_EQ(backend().events().back().pan, -1.f);  // positioned at the left edge
  Frames(5);                                             // 0.083 s later
  steps.PlayFootstep();
  EXPECT_EQ(Plays("Sfx0"), 1);
  Frames(2);                // 0.117 s after the last one played
  Time::SetTimeScale(0.f);  // paused game time does not hold real time back
  steps.PlayFootstep();
  EXPECT_EQ(Plays("Sfx0"), 2);
  Frames(12);
  steps.Bypass = true;
  steps.PlayFootstep();
  EXPECT_EQ(Plays("Sfx0"), 2);
}

TEST_F(AudioPlayersTest, ButtonSoundsOnSelectionAndClickWhenSet) {
  EventSystem& events = EventSystem::Install(_scene);
  GameObject& object = Compose("Play");
  object.AddComponent<Button>();
  AudioButtonPlayer& player = object.AddComponent<AudioButtonPlayer>();
  player.AudioNameSelected = AudioName("Other");
  player.AudioNameClicked = AudioName("Sfx");
  object.SetActive(true);

  events.SetSelectedGameObject(&object);
  EXPECT_EQ(Plays("Other0"), 1);
  player.OnPointerClick(PointerEventData{});
  Frames(1);  // a sound starts at most once a frame
  player.OnSubmit(BaseEventData{});
  EXPECT_EQ(Plays("Sfx0"), 2);

  player.AudioNameSelected = AudioName();
  events.SetSelectedGameObject(nullptr);
  events.SetSelectedGameObject(&object);
  EXPECT_EQ(Plays("Other0"), 1);

  // A switched-off button does nothing when pressed, and is silent too.
  object.GetComponent<Button>()->SetInteractable(false);
  Frames(1);
  player.OnPointerClick(PointerEventData{});
  player.OnSubmit(BaseEventData{});
  EXPECT_EQ(Plays("Sfx0"), 2);
}

TEST_F(AudioPlayersTest, SliderSoundsOnValueChangeAndSelection) {
  EventSystem& events = EventSystem::Install(_scene);
  GameObject& object = Compose("Volume");
  Slider& slider = object.AddComponent<Slider>();
  AudioSlider& sounds = object.AddComponent<AudioSlider>();
  sounds.AudioNameValueChanged = AudioName("Sfx");
  object.SetActive(true);

  slider.SetValue(0.5f);
  Frames(1);  // a sound starts at most once a frame
  slider.SetValue(0.7f);
  EXPECT_EQ(Plays("Sfx0"), 2);
  events.SetSelectedGameObject(&object);  // no selection sound set
  EXPECT_EQ(backend().events().size(), 2u);
  sounds.AudioNameSelected = AudioName("Other");
  events.SetSelectedGameObject(nullptr);
  events.SetSelectedGameObject(&object);
  EXPECT_EQ(Plays("Other0"), 1);
}

TEST_F(AudioPlayersTest, MasterPublishesTheScenesMixer) {
  EXPECT_EQ(audio().GetCurrentMaster(), nullptr);
  GameObject& object = Compose("Mixer");
  object.AddComponent<AudioMaster>();
  object.SetActive(true);
  AudioMixer* master = audio().GetCurrentMaster();
  ASSERT_EQ(master, &AudioSystem::Of(_scene).mixer());
  master->SetFloat("Master", -80.f);
  EXPECT_FLOAT_EQ(backend().masterGain(), 0.f);
}

}  // namespace
}  // namespace vellomar
