/*
 * Checks when sounds start, end and stop, and which settings reach the voice that plays them. Each
 * test puts sources into a scene, advances it with a frame loop at 60 frames per second, and
 * compares the source's own state with the events and voices recorded by the silent backend. No
 * sound device is involved, so lengths are exact counts of frames.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "framework/core/log.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace vellomar {
namespace {

using Kind = SilentAudioBackend::EventKind;

// `seconds` of mono sound at 100 samples per second.
AudioClipRef Clip(const char* name, double seconds) {
  // The samples are all zero, as only their number matters: 0.5 s gives 50 samples and so 50 mono
  // frames.
  return std::make_shared<const AudioClip>(name, 100, 1,
                                           std::vector<int16_t>(static_cast<size_t>(seconds * 100), 0));
}

class AudioSourceTest : public testing::Test {
 protected:
  // Time is global, and one test sets its scale to zero; resetting on both sides keeps that from
  // leaking into other tests.
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Time::Reset(); }

  AudioSource& MakeSource(const char* name, AudioClipRef clip) {
    AudioSource& source = _scene.CreateObject(name).AddComponent<AudioSource>();
    source.SetClip(std::move(clip));
    return source;
  }
  SilentAudioBackend& backend() { return *AudioSystem::Of(_scene).silent(); }

  Scene _scene;
  // Declared after the scene because it is built from it.
  FrameLoop _loop{_scene};
};

TEST_F(AudioSourceTest, ASoundEndsAfterItsClipLengthOfRealTime) {
  AudioSource& source = MakeSource("voice", Clip("blip", 0.5));
  source.Play();
  _loop.RunFrames(29);  // 29/60 s < 0.5 s
  EXPECT_TRUE(source.isPlaying());
  // Makes 31 frames, 31/60 = 0.517 s, just past the clip's end.
  _loop.RunFrames(2);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(backend().Count(Kind::Play, "blip"), 1);
}

TEST_F(AudioSourceTest, ALoopingSoundPlaysUntilStopped) {
  AudioSource& source = MakeSource("music", Clip("loop", 0.1));
  source.SetLoop(true);
  source.Play();
  // Two seconds, twenty times the clip's length, so only looping can keep it playing.
  _loop.RunFrames(120);
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(backend().Count(Kind::Stop, "loop"), 1);
}

TEST_F(AudioSourceTest, TimeScaleZeroDoesNotHoldRealTimeSoundsBack) {
  AudioSource& source = MakeSource("voice", Clip("blip", 0.2));
  Time::SetTimeScale(0.f);
  source.Play();
  // 13/60 = 0.217 s of real time exceeds the 0.2 s clip, while scaled time has not moved at all.
  _loop.RunFrames(13);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayingAgainRestartsFromTheBeginning) {
  AudioSource& source = MakeSource("voice", Clip("blip", 0.5));
  source.Play();
  _loop.RunFrames(20);
  source.Play();
  _loop.RunFrames(20);  // 40 frames since the first play: past its end, not the second's
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(backend().Count(Kind::Play, "blip"), 2);
  // The one Stop belongs to the first voice, which the second Play cut off 20 frames in.
  EXPECT_EQ(backend().Count(Kind::Stop, "blip"), 1);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsItsSound) {
  AudioSource& source = MakeSource("voice", Clip("hum", 5.0));
  source.Play();
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(backend().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, AStaleSoundIdCannotStopTheSoundThatReusedItsSlot) {
  AudioSource& first = MakeSource("a", Clip("short", 0.1));
  AudioSource& second = MakeSource("b", Clip("long", 5.0));
  first.Play();
  _loop.RunFrames(10);  // first has ended; its slot is free
  second.Play();
  // The first source may still hold the id of its ended voice; stopping by it must not touch the
  // voice now in that slot.
  first.Stop();
  EXPECT_TRUE(second.isPlaying());
}

TEST_F(AudioSourceTest, VolumeMuteAndPanReachThePlayingSound) {
  AudioSource& source = MakeSource("voice", Clip("hum", 5.0));
  source.transform().SetPosition({-2.5f, 0.f, 0.f});  // half way to the left edge
  source.SetVolume(0.4f);
  source.SetSpatialBlend(1.f);
  source.Play();
  // Play was the last call to reach the backend, so the newest event carries the id of this
  // source's voice.
  const VoiceId voice = backend().events().back().voice;
  ASSERT_NE(backend().SettingsOf(voice), nullptr);
  EXPECT_FLOAT_EQ(backend().SettingsOf(voice)->volume, 0.4f);
  EXPECT_FLOAT_EQ(backend().SettingsOf(voice)->pan, -0.5f);
  source.SetMute(true);
  EXPECT_FLOAT_EQ(backend().SettingsOf(voice)->volume, 0.f);
  // With no spatial blend the position stops counting, and the pan returns to the centre although
  // the object has not moved.
  source.SetSpatialBlend(0.f);
  EXPECT_FLOAT_EQ(backend().SettingsOf(voice)->pan, 0.f);
}

TEST_F(AudioSourceTest, ACloneKeepsTheSettingsButNotTheSound) {
  AudioSource& source = MakeSource("voice", Clip("hum", 5.0));
  source.SetVolume(0.3f);
  source.SetLoop(true);
  source.Play();
  AudioSource& copy = _scene.Instantiate(source);
  EXPECT_FALSE(copy.isPlaying());
  EXPECT_FLOAT_EQ(copy.volume(), 0.3f);
  EXPECT_TRUE(copy.loop());
  EXPECT_EQ(copy.clip(), source.clip());
  // Had the clone taken over the voice id, this would silence the original.
  copy.Stop();
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsAtEachActivation) {
  GameObject& object = _scene.CreateObject("voice");
  // Inactive before the component is added, so that the clip and the flag are in place when the
  // first activation comes.
  object.SetActive(false);
  AudioSource& source = object.AddComponent<AudioSource>();
  source.SetClip(Clip("hum", 5.0));
  source.SetPlayOnAwake(true);
  EXPECT_FALSE(source.isPlaying());
  object.SetActive(true);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, AnInactiveOrDisabledSourceWarnsAndPlaysNothing) {
  LogCapture log;
  AudioSource& inactive = MakeSource("hidden voice", Clip("hum", 5.0));
  inactive.gameObject().SetActive(false);
  inactive.Play();
  AudioSource& disabled = MakeSource("disabled voice", Clip("hum", 5.0));
  disabled.SetEnabled(false);
  disabled.Play();
  EXPECT_FALSE(inactive.isPlaying() || disabled.isPlaying());
  // Checked on the backend too: a sound started and stopped at once would leave events behind.
  EXPECT_TRUE(backend().events().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "hidden voice"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "disabled voice"));
}

TEST_F(AudioSourceTest, PlayingWithoutAClipWarnsAndPlaysNothing) {
  LogCapture log;
  AudioSource& source = MakeSource("mute voice", nullptr);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "mute voice"));
  EXPECT_TRUE(backend().events().empty());
}

}  // namespace
}  // namespace vellomar
