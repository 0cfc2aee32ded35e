/*
 * Checks how audio pack definitions are read from JSON and turned into playable packs. The
 * parameterised cases expect an error that points at the file and field, and the plain tests cover
 * malformed text and default values. The build tests run in the audio scene, once with the set
 * that Load returns and once with a hand-made set that names a missing clip.
 */
#include "audio/audio_pack_config.h"

#include <gtest/gtest.h>

#include "audio_scene.h"
#include "platform/assets/json_reader.h"

namespace vellomar {
namespace {

// The field must match exactly, while the reason only has to occur somewhere in the message, so
// the wording around it is free to change.
struct BadConfig {
  const char* text;
  const char* field;   // where the error points
  const char* reason;  // and a word of why
};

class AudioPackConfigRejectTest : public testing::TestWithParam<BadConfig> {};

TEST_P(AudioPackConfigRejectTest, NamesTheFileAndTheFieldAtFault) {
  const LoadResult<AudioPackSet> result =
      AudioPackSet::Read(JsonDocument::Parse(GetParam().text, "packs.json"));
  ASSERT_FALSE(result);
  // The checks below read through the error, so the test has to end here when there is none.
  ASSERT_TRUE(result.error.has_value());
  EXPECT_EQ(result.error->file, "packs.json");
  EXPECT_EQ(result.error->field, GetParam().field) << result.error->Text();
  EXPECT_NE(result.error->message.find(GetParam().reason), std::string::npos) << result.error->Text();
}

// Each text breaks a single rule, so the reported field cannot stem from another fault. Indexes
// count from 0, and a repeated name is blamed on the later pack: two packs named A give
// packs[1].name.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioPackConfigRejectTest,
    testing::Values(BadConfig{R"({"packs": [{"clips": ["a"]}]})", "packs[0].name", "missing"},
                    BadConfig{R"({"packs": [{"name": "", "clips": ["a"]}]})", "packs[0].name", "empty"},
                    BadConfig{R"({"packs": [{"name": "A", "clips": []}]})", "packs[0].clips", "at least one"},
                    BadConfig{R"({"packs": [{"name": "A", "clips": ["../../etc/x"]}]})", "packs[0].clips[0]",
                              "not a valid sound name"},
                    BadConfig{R"({"packs": [{"name": "A", "clips": ["a"], "volume": 2}]})", "packs[0].volume",
                              "between 0 and 1"},
                    BadConfig{R"({"packs": [{"name": "A", "clips": ["a"], "additionalVoices": -1}]})",
                              "packs[0].additionalVoices", "between 0 and 64"},
                    BadConfig{R"({"packs": [{"name": "A", "clips": ["a"]}, {"name": "A", "clips": ["b"]}]})",
                              "packs[1].name", "already used"}));

// In order: JSON that is cut off, an array as the root, a number for the pack list, a number for a
// flag and a string for a volume. Only the presence of an error is checked, not the field it
// names.
TEST(AudioPackConfigTest, MalformedTextOrWrongTypesAreErrors) {
  for (const char* text :
       {"{", "[]", R"({"packs": 3})", R"({"packs": [{"name": "A", "clips": ["a"], "loop": 1}]})",
        R"({"packs": [{"name": "A", "clips": ["a"], "volume": "loud"}]})"}) {
    const LoadResult<AudioPackSet> result = AudioPackSet::Read(JsonDocument::Parse(text, "packs.json"));
    EXPECT_FALSE(result) << text;
    EXPECT_TRUE(result.error.has_value()) << text;
  }
}

// The first pack sets the optional fields and the second leaves them out, so the second shows the
// defaults: volume 1, no random choice, no loop and no additional voices.
TEST(AudioPackConfigTest, ReadsEveryFieldWithDefaults) {
  const LoadResult<AudioPackSet> set = AudioPackSet::Read(JsonDocument::Parse(
      R"({"packs": [{"name": "Hit", "clips": ["a", "b"], "volume": 0.5, "random": true, "additionalVoices": 2,
                     "loop": true}, {"name": "Plain", "clips": ["c"]}]})",
      "packs.json"));
  // The streamed text is evaluated only when the assertion fails, so the error is not read after a
  // successful load.
  ASSERT_TRUE(set) << set.error->Text();
  ASSERT_EQ(set.value->packs.size(), 2u);
  const AudioPackDefinition& hit = set.value->packs[0];
  EXPECT_EQ(hit.clips, (std::vector<std::string>{"a", "b"}));
  EXPECT_FLOAT_EQ(hit.volume, 0.5f);
  EXPECT_TRUE(hit.random && hit.loop);
  EXPECT_EQ(hit.additionalVoices, 2);
  const AudioPackDefinition& plain = set.value->packs[1];
  EXPECT_FLOAT_EQ(plain.volume, 1.f);
  EXPECT_FALSE(plain.random || plain.loop);
  EXPECT_EQ(plain.additionalVoices, 0);
}

class AudioPackBuildTest : public AudioSceneTest {};

TEST_F(AudioPackBuildTest, TheGamesSoundsBuildPacksThatPlay) {
  const LoadResult<AudioPackSet> set = AudioPackSet::Load();
  ASSERT_TRUE(set) << set.error->Text();
  ASSERT_TRUE(BuildAudioPacks(_scene, nullptr, *set.value));
  for (const AudioPackDefinition& definition : set.value->packs) {
    AudioPack* pack = audio().Find(AudioName(definition.name));
    ASSERT_NE(pack, nullptr) << definition.name;
    // One voice for each clip plus the additional ones: two clips and additionalVoices 2 make
    // four.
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
  // One missing clip makes the whole call return false, yet building goes on: Click comes after
  // the faulty pack and is still found.
  EXPECT_FALSE(BuildAudioPacks(_scene, nullptr, set));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no_such_clip"));
  EXPECT_EQ(audio().Find(AudioName("Missing")), nullptr);
  EXPECT_NE(audio().Find(AudioName("Click")), nullptr);
}

}  // namespace
}  // namespace vellomar
