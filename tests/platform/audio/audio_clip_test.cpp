#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/core/log.h"
#include "platform/audio/wav_file.h"

namespace vellomar {
namespace {

std::filesystem::path TempFile(const char* name) { return std::filesystem::temp_directory_path() / name; }

TEST(AudioClipTest, LoadsAWavNamedAfterTheFileWithItsLength) {
  const auto path = TempFile("vellomar_clip_test_tone.wav");
  const std::vector<uint8_t> bytes = WriteWav({8000, 2, std::vector<int16_t>(8000, 5)});  // 4000 frames
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const AudioClipRef clip = AudioClip::Load(path);
  std::filesystem::remove(path);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "vellomar_clip_test_tone");
  EXPECT_EQ(clip->frames(), 4000);
  EXPECT_DOUBLE_EQ(clip->length(), 0.5);
}

TEST(AudioClipTest, AMissingOrBrokenFileIsAnErrorNamingIt) {
  const auto broken = TempFile("vellomar_clip_test_broken.wav");
  std::ofstream(broken) << "definitely not sound";
  LogCapture log;
  EXPECT_EQ(AudioClip::Load(broken), nullptr);
  EXPECT_EQ(AudioClip::Load(TempFile("vellomar_clip_test_absent.wav")), nullptr);
  std::filesystem::remove(broken);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "vellomar_clip_test_broken.wav"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "vellomar_clip_test_absent.wav"));
}

TEST(AudioClipTest, TheGeneratedGameSoundsLoad) {
  for (const char* name : {"click", "bounce", "break", "explosion", "powerup", "coin", "win", "lose",
                           "music_menu", "music_gameplay"}) {
    const AudioClipRef clip = AudioClip::Load(std::filesystem::path(VELLOMAR_SOURCE_ASSETS) / "sounds" /
                                              (std::string(name) + ".wav"));
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->length(), 0.02) << name;
  }
}

}  // namespace
}  // namespace vellomar
