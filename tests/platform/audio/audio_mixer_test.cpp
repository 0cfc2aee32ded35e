/*
 * Checks that the mixer turns decibels into the backend's linear gain, reads the value back, and
 * refuses unknown parameters.
 */
#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include "platform/audio/silent_audio_backend.h"

namespace vellomar {
namespace {

struct LevelCase {
  float decibels;
  float gain;
};

class MixerMasterTest : public testing::TestWithParam<LevelCase> {};

TEST_P(MixerMasterTest, MasterInDecibelsSetsTheBackendGain) {
  SilentAudioBackend backend;
  AudioMixer mixer(backend);
  ASSERT_TRUE(mixer.SetFloat("Master", GetParam().decibels));
  EXPECT_NEAR(backend.masterGain(), GetParam().gain, 1e-3f);
  float read = 123.f;
  ASSERT_TRUE(mixer.GetFloat("Master", read));
  // Values below the floor read back as the floor, so setting -200 does not return -200.
  EXPECT_FLOAT_EQ(read, std::max(GetParam().decibels, AudioMixer::kMinDecibels));
}

// Gain is 10^(dB/20): -20 gives 0.1 and -6.0206 gives 0.5.
INSTANTIATE_TEST_SUITE_P(Levels, MixerMasterTest,
                         testing::Values(LevelCase{0.f, 1.f}, LevelCase{-6.0206f, 0.5f},
                                         LevelCase{-20.f, 0.1f}, LevelCase{-80.f, 0.f},
                                         LevelCase{-200.f, 0.f}));

TEST(AudioMixerTest, UnknownParametersAreRefusedAndChangeNothing) {
  SilentAudioBackend backend;
  AudioMixer mixer(backend);
  // Starts away from 0 dB, so a refused call that still reached the master would show as a gain of
  // 1.
  mixer.SetFloat("Master", -20.f);
  float value = 7.f;
  EXPECT_FALSE(mixer.SetFloat("Music", 0.f));
  EXPECT_FALSE(mixer.GetFloat("Music", value));
  EXPECT_FLOAT_EQ(value, 7.f);
  EXPECT_NEAR(backend.masterGain(), 0.1f, 1e-4f);
}

}  // namespace
}  // namespace vellomar
