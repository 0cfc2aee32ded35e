#include "audio/audio_pack_config.h"

#include <gtest/gtest.h>

#include "audio_scene.h"

namespace vellomar {
namespace {

struct BadConfig {
  const char* text;
  const char* reason;
};

class AudioPackConfigRejectTest : public testing::TestWithParam<BadConfig> {};

TEST_P(AudioPackConfigRejectTest, NamesTheFieldAtFault) {
  std::string error;
  EXPECT_FALSE(ParseAudioPackSet(GetParam().text, error).has_value());
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioPackConfigRejectTest,
    testing::Values(
        BadConfig{"{", "not valid JSON"}, BadConfig{"[]", "packs"}, BadConfig{R"({"packs": 3})", "packs"},
        BadConfig{R"({"packs": [{"clips": ["a"]}]})", "packs[0].name"},
        BadConfig{R"({"packs": [{"name": "A", "clips": []}]})", "packs[0].clips"},
        BadConfig{R"({"packs": [{"name": "A", "clips": ["../../etc/x"]}]})", "invalid clip name"},
        BadConfig{R"({"packs": [{"name": "A", "clips": ["a"], "volume": "loud"}]})", "packs[0].volume"},
        BadConfig{R"({"packs": [{"name": "A", "clips": ["a"], "volume": 2}]})", "between 0 and 1"},
        BadConfig{R"({"packs": [{"name": "A", "clips": ["a"], "additionalVoices": -1}]})",
                  "additionalVoices"},
        BadConfig{R"({"packs": [{"name": "A", "clips": ["a"], "loop": 1}]})", "packs[0].loop"},
        BadConfig{R"({"packs": [{"name": "A", "clips": ["a"]}, {"name": "A", "clips": ["b"]}]})",
                  "packs[1].name A is already used"}));

TEST(AudioPackConfigTest, ReadsEveryFieldWithDefaults) {
  std::string error;
  const auto set = ParseAudioPackSet(
      R"({"packs": [{"name": "Hit", "clips": ["a", "b"], "volume": 0.5, "random": true, "additionalVoices": 2,
                     "loop": true}, {"name": "Plain", "clips": ["c"]}]})",
      error);
  ASSERT_TRUE(set.has_value()) << error;
  ASSERT_EQ(set->packs.size(), 2u);
  const AudioPackDefinition& hit = set->packs[0];
  EXPECT_EQ(hit.clips, (std::vector<std::string>{"a", "b"}));
  EXPECT_FLOAT_EQ(hit.volume, 0.5f);
  EXPECT_TRUE(hit.random && hit.loop);
  EXPECT_EQ(hit.additionalVoices, 2);
  const AudioPackDefinition& plain = set->packs[1];
  EXPECT_FLOAT_EQ(plain.volume, 1.f);
  EXPECT_FALSE(plain.random || plain.loop);
  EXPECT_EQ(plain.additionalVoices, 0);
}

class AudioPackBuildTest : public AudioSceneTest {};

TEST_F(AudioPackBuildTest, TheGamesSoundsBuildPacksThatPlay) {
  const std::filesystem::path assets = VELLOMAR_SOURCE_ASSETS;
  const auto set = LoadAudioPackSet(assets / "audio" / "sounds.json");
  ASSERT_TRUE(set.has_value());
  ASSERT_TRUE(BuildAudioPacks(scene, nullptr, *set, assets / "sounds"));
  for (const AudioPackDefinition& definition : set->packs) {
    AudioPack* pack = audio().Find(AudioName(definition.name));
    ASSERT_NE(pack, nullptr) << definition.name;
    EXPECT_EQ(pack->Sources.size(),
              definition.clips.size() + static_cast<size_t>(definition.additionalVoices));
    AudioSource* voice = audio().Play2D(AudioName(definition.name));
    ASSERT_NE(voice, nullptr) << definition.name;
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(voice->loop(), definition.loop);
  }
}

TEST_F(AudioPackBuildTest, AMissingClipIsReportedAndItsPackLeftOut) {
  LogCapture log;
  AudioPackSet set;
  set.packs.push_back({"Missing", {"no_such_clip"}});
  set.packs.push_back({"Click", {"click"}});
  EXPECT_FALSE(
      BuildAudioPacks(scene, nullptr, set, std::filesystem::path(VELLOMAR_SOURCE_ASSETS) / "sounds"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no_such_clip"));
  EXPECT_EQ(audio().Find(AudioName("Missing")), nullptr);
  EXPECT_NE(audio().Find(AudioName("Click")), nullptr);
}

}  // namespace
}  // namespace vellomar
