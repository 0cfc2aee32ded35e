/*
 * Pins down how a pack makes its voices and which of them a play request uses. Tests compose packs
 * with the fixture's Pack helper, play them directly or by name through the audio service, and
 * read the outcome from the voices and from the events the silent backend records. Requests for a
 * pack within one frame share one sound, so tests that want another voice step a frame in between.
 */
#include "audio/audio_pack.h"

#include <gtest/gtest.h>

#include <set>

#include "audio_scene.h"
#include "platform/time/random.h"

namespace vellomar {
namespace {

class AudioPackTest : public AudioSceneTest {
 protected:
  // Gives -1 for a voice that is not in the pack, which is also how a play that returned nullptr
  // shows up in the tests below.
  static int IndexOf(const AudioPack& pack, const AudioSource* voice) {
    for (size_t i = 0; i < pack.Sources.size(); ++i)
      if (pack.Sources[i] == voice) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(AudioPackTest, AdditionalVoicesAreCopiesOfTheAuthoredOnesUnderThePack) {
  AudioPack& pack = Pack("Bounce", {0.4f}, 2);
  ASSERT_EQ(pack.Sources.size(), 3u);
  for (const AudioSource* voice : pack.Sources) {
    EXPECT_EQ(voice->clip(), pack.Sources[0]->clip());
    EXPECT_FLOAT_EQ(voice->volume(), 0.4f);
    EXPECT_TRUE(voice->transform().IsChildOf(pack.transform()));
  }
  EXPECT_NE(pack.Sources[1], pack.Sources[0]);
  EXPECT_NE(pack.Sources[2], pack.Sources[1]);
}

// Voices 0 and 1 are authored and 2 to 4 are copies. Each authored voice has a clip of its own, so
// comparing clips reveals the source of a copy: 0, 1, then 0 again.
TEST_F(AudioPackTest, CopiesCycleThroughTheAuthoredVoices) {
  AudioPack& pack = Pack("Break", {0.2f, 0.9f}, 3);
  ASSERT_EQ(pack.Sources.size(), 5u);
  const std::vector<size_t> copiedFrom = {0, 1, 0};
  for (size_t i = 0; i < copiedFrom.size(); ++i)
    EXPECT_EQ(pack.Sources[2 + i]->clip(), pack.Sources[copiedFrom[i]]->clip()) << i;
}

// The helper authors its voices with play on awake set, so the empty event list shows that
// activating the pack started none of them. The kept volume is 0.6, the last of 0.3 and 0.6.
TEST_F(AudioPackTest, AuthoredVoicesAreSilencedAndTheLastOnesVolumeKept) {
  AudioPack& pack = Pack("Coin", {0.3f, 0.6f});
  EXPECT_FLOAT_EQ(pack.OriginalVolume(), 0.6f);
  for (const AudioSource* voice : pack.Sources) {
    EXPECT_FALSE(voice->playOnAwake());
    EXPECT_FALSE(voice->isPlaying());
  }
  EXPECT_TRUE(backend().events().empty());
}

// The tracker moves on before a voice is chosen. From 0 with three voices it goes 1, 2, 0, 1, 2,
// and it ends on the index of the voice played last.
TEST_F(AudioPackTest, RotationStartsAtTheSecondVoiceAndWraps) {
  AudioPack& pack = Pack("Click", {1.f, 1.f, 1.f});
  std::vector<int> order;
  for (int i = 0; i < 5; ++i) {
    order.push_back(IndexOf(pack, audio().Play2D(AudioName("Click"))));
    // Without a new frame the next request would return the same voice and the rotation would not
    // advance.
    Frames(1);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1, 2}));
  EXPECT_EQ(pack.SourceTracker, 2);
}

TEST_F(AudioPackTest, RandomPicksAnyVoiceAndRemembersIt) {
  // A fixed seed makes the draws repeatable, so whether 60 of them reach all three voices does not
  // vary between runs.
  Random::Seed(7);
  AudioPack& pack = Pack("Explosion", {1.f, 1.f, 1.f}, 0, true);
  std::set<int> used;
  for (int i = 0; i < 60; ++i) {
    const int index = IndexOf(pack, pack.Play2D());
    ASSERT_GE(index, 0);
    EXPECT_EQ(index, pack.SourceTracker);
    used.insert(index);
    Frames(1);
  }
  EXPECT_EQ(used.size(), 3u);
}

TEST_F(AudioPackTest, FlatAndPositionedPlays) {
  AudioPack& pack = Pack("Hit", {1.f, 1.f});
  AudioSource* positioned = audio().Play3D(AudioName("Hit"), {5.f, 1.f, 0.f});
  ASSERT_NE(positioned, nullptr);
  EXPECT_FLOAT_EQ(positioned->spatialBlend(), 1.f);
  EXPECT_EQ(positioned->transform().position(), Vec3(5.f, 1.f, 0.f));
  EXPECT_FLOAT_EQ(backend().events().back().pan, 1.f);  // at the right edge
  // Within the same frame the flat request would get the positioned voice back, with its blend
  // still 1.
  Frames(1);
  AudioSource* flat = audio().Play2D(AudioName("Hit"));
  EXPECT_FLOAT_EQ(flat->spatialBlend(), 0.f);
  EXPECT_FLOAT_EQ(backend().events().back().pan, 0.f);
  EXPECT_EQ(pack.Sources.size(), 2u);
}

// With a single voice the second play has to reuse it: two starts, one stop between them, and one
// sound left playing.
TEST_F(AudioPackTest, PlayingAVoiceStillPlayingRestartsIt) {
  AudioPack& pack = Pack("Solo", {1.f});
  pack.Play2D();
  Frames(1);
  pack.Play2D();
  EXPECT_EQ(Plays("Solo0"), 2);
  EXPECT_EQ(backend().Count(SilentAudioBackend::EventKind::Stop, "Solo0"), 1);
  EXPECT_EQ(backend().PlayingCount(), 1);
}

// A burst of requests in one frame (a ball breaking a row of blocks) is one sound, not the
// pack's voices all restarted in phase; the next frame starts a voice again.
TEST_F(AudioPackTest, RequestsOfOneFrameStartOneSound) {
  AudioPack& pack = Pack("Burst", {1.f}, 7);
  Frames(1);
  AudioSource* first = audio().Play2D(AudioName("Burst"));
  ASSERT_NE(first, nullptr);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(audio().Play2D(AudioName("Burst")), first);
  // A positioned request in the same frame also gets the voice already started and leaves it as it
  // was, hence the blend of 0 checked below.
  EXPECT_EQ(audio().Play3D(AudioName("Burst"), {1.f, 0.f, 0.f}), first);
  EXPECT_EQ(Plays("Burst0"), 1);
  EXPECT_EQ(backend().PlayingCount(), 1);
  EXPECT_FLOAT_EQ(first->spatialBlend(), 0.f);

  Frames(1);
  AudioSource* next = audio().Play2D(AudioName("Burst"));
  EXPECT_NE(next, first);
  // The copies share the clip Burst0, so this counts starts across all voices of the pack. The
  // first voice is still sounding, which makes two playing.
  EXPECT_EQ(Plays("Burst0"), 2);
  EXPECT_EQ(backend().PlayingCount(), 2);

  // Stopping the name ends the frame's sound, so a request after it starts one again.
  audio().Stop(AudioName("Burst"));
  EXPECT_EQ(backend().PlayingCount(), 0);
  EXPECT_NE(audio().Play2D(AudioName("Burst")), nullptr);
  EXPECT_EQ(backend().PlayingCount(), 1);
  EXPECT_EQ(pack.Sources.size(), 8u);
}

// Two voices of Music and one of Other make three; stopping Music leaves the one of Other.
TEST_F(AudioPackTest, StopSilencesEveryPlayingVoiceOfTheName) {
  Pack("Music", {1.f, 1.f});
  Pack("Other", {1.f});
  audio().Play2D(AudioName("Music"));
  Frames(1);
  audio().Play2D(AudioName("Music"));
  audio().Play2D(AudioName("Other"));
  EXPECT_EQ(backend().PlayingCount(), 3);
  audio().Stop(AudioName("Music"));
  EXPECT_EQ(backend().PlayingCount(), 1);
}

TEST_F(AudioPackTest, NamesWithoutAPackAreIgnored) {
  Pack("Known", {1.f});
  EXPECT_EQ(audio().Play2D(AudioName("Unknown")), nullptr);
  EXPECT_EQ(audio().Play3D(AudioName("Unknown"), {1.f, 1.f, 0.f}), nullptr);
  audio().Stop(AudioName("Unknown"));
  EXPECT_TRUE(backend().events().empty());
}

// The name belongs to both packs: destroying the second, which Find never returned, still leaves
// the name without a sound although the first pack exists.
TEST_F(AudioPackTest, TheFirstPackOfANameWinsAndDestroyingEitherDropsTheName) {
  AudioPack& first = Pack("Twin", {1.f});
  AudioPack& second = Pack("Twin", {1.f});
  EXPECT_EQ(audio().Find(AudioName("Twin")), &first);
  _scene.Destroy(second.gameObject());
  Frames(1);
  EXPECT_EQ(audio().Play2D(AudioName("Twin")), nullptr);
}

// A request made before the pack exists returns nothing and does not keep later requests from
// finding it.
TEST_F(AudioPackTest, APackIsReachableOnlyWhileItExists) {
  EXPECT_EQ(audio().Play2D(AudioName("Late")), nullptr);
  AudioPack& pack = Pack("Late", {1.f});
  EXPECT_NE(audio().Play2D(AudioName("Late")), nullptr);
  _scene.Destroy(pack.gameObject());
  Frames(1);
  EXPECT_EQ(audio().Play2D(AudioName("Late")), nullptr);
}

TEST_F(AudioPackTest, APackWithoutVoicesWarnsAndPlaysNothing) {
  // Capturing starts before the pack is composed, so a warning is seen whether it comes from
  // setting up the pack or from playing it.
  LogCapture log;
  AudioPack& pack = Pack("Empty", {});
  EXPECT_EQ(pack.Play2D(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Empty"));
}

}  // namespace
}  // namespace vellomar
