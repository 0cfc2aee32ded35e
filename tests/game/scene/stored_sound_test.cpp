/*
 * Starts the whole game once with volume off already in the store and once with the harness's
 * default settings, then reads the mixer's master level straight after the start.
 */
#include <gtest/gtest.h>

#include "game/data/settings_service.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_system.h"
#include "support/game_harness.h"

namespace vellomar {
namespace {

float MasterDecibels(GameHarness& game) {
  // Neither test expects 1, so a read that leaves this untouched cannot pass for -80 or 0.
  float decibels = 1.f;
  EXPECT_TRUE(AudioSystem::Of(game.scene()).mixer().GetFloat(AudioMixer::kMasterParameter, decibels));
  return decibels;
}

TEST(StoredSoundTest, APlayerWhoMutedTheGameStartsItMuted) {
  GameHarness::Settings muted;
  muted.storedBefore = [](MemoryStore& store) {
    SettingsData settings;
    settings.IsVolumeOn = false;
    ASSERT_TRUE(store.SetString(SettingsService::SETTINGS_KEY, SettingsService::ToJson(settings)));
  };
  GameHarness game(muted);
  ASSERT_TRUE(game.contentReady());
  EXPECT_EQ(MasterDecibels(game), -80.f);
}

TEST(StoredSoundTest, AFreshStartPlaysSound) {
  GameHarness game;
  ASSERT_TRUE(game.contentReady());
  EXPECT_EQ(MasterDecibels(game), 0.f);
}

}  // namespace
}  // namespace vellomar
