/*
 * Checks that WAV files load as clips with the right name and length, that failures return null
 * and log the path, and that the sounds generated by the build are usable. The first tests write
 * their own files into a temporary folder; the later ones look theirs up through Assets and need
 * the build to have made them.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "framework/core/log.h"
#include "platform/assets/assets.h"
#include "platform/audio/wav_file.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

TEST(AudioClipTest, LoadsAWavNamedAfterTheFileWithItsLength) {
  const TempDirectory folder;
  const auto path = folder / "tone.wav";
  // The 8000 samples are interleaved for two channels, giving 4000 frames; at 8000 frames per
  // second that is 0.5 s.
  const std::vector<uint8_t> bytes = WriteWav({8000, 2, std::vector<int16_t>(8000, 5)});  // 4000 frames
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const AudioClipRef clip = AudioClip::Load(path);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "tone");
  EXPECT_EQ(clip->frames(), 4000);
  EXPECT_DOUBLE_EQ(clip->length(), 0.5);
}

TEST(AudioClipTest, AMissingOrBrokenFileIsAnErrorNamingIt) {
  const TempDirectory folder;
  const auto broken = folder / "broken.wav";
  std::ofstream(broken) << "definitely not sound";
  // Has to exist before the loads, so that it catches the errors they log.
  LogCapture log;
  EXPECT_EQ(AudioClip::Load(broken), nullptr);
  EXPECT_EQ(AudioClip::Load(folder / "absent.wav"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, (folder / "broken.wav").string()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, (folder / "absent.wav").string()));
}

// Found as the program finds them: made at build time, in the build tree.
TEST(AudioClipTest, TheGeneratedGameSoundsLoad) {
  for (const char* name : {"click", "bounce", "break", "explosion", "powerup", "coin", "ball_lost", "win",
                           "lose", "music_menu", "music_gameplay"}) {
    const auto file = Assets::SoundFile(name);
    ASSERT_TRUE(file.has_value()) << name;
    const AudioClipRef clip = AudioClip::Load(*file);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->length(), 0.02) << name;
  }
}

// A loop whose last sample does not lead into its first clicks every time it starts again: the
// step across the join must be no bigger than the steps the music takes anyway.
TEST(AudioClipTest, TheMusicLoopsJoinWithoutAClick) {
  for (const char* name : {"music_menu", "music_gameplay"}) {
    const auto file = Assets::SoundFile(name);
    ASSERT_TRUE(file.has_value()) << name;
    std::ifstream in(*file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const WavReadResult wav = ReadWav(bytes);
    ASSERT_TRUE(wav.ok) << wav.error;
    // Only in mono are neighbouring samples consecutive in time; with two channels the differences
    // below would compare left with right.
    ASSERT_EQ(wav.data.channels, 1) << name;
    const std::vector<int16_t>& samples = wav.data.samples;
    ASSERT_GT(samples.size(), 2u) << name;
    std::vector<int> steps;
    steps.reserve(samples.size());
    for (size_t i = 1; i < samples.size(); ++i) steps.push_back(std::abs(samples[i] - samples[i - 1]));
    // Puts the 99th-percentile step at its sorted place without sorting the rest: of 1000 steps,
    // index 990. Using the maximum instead would let one loud jump in the music excuse a click at
    // the join.
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100),
                     steps.end());
    const int usual = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(samples.front() - samples.back()), usual) << name;
  }
}

}  // namespace
}  // namespace vellomar
