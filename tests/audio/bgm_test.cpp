/*
 * Checks background music at two levels: first the service's table of which tracks are on, with no
 * scene, then packs in a scene that turn that table into volume and playback. In the scene tests a
 * call to Play or Stop changes only the service, and the packs act on it as Frames advances, so
 * expectations on an AudioSource after such a call need frames in between. Music uses one name for
 * the object, the clip and the pack's AudioName, which ties the service entry to the playback
 * counts.
 */
#include <gtest/gtest.h>

#include "audio/bgm_pack.h"
#include "audio/bgm_player_on_enable.h"
#include "audio/bgm_service.h"
#include "audio_scene.h"

namespace vellomar {
namespace {

TEST(BGMServiceTest, LayersExcludeEachOtherAndUnknownNamesStandAlone) {
  BGMService service;
  const AudioName menu("Menu"), game("Game"), ambience("Ambience"), jingle("Jingle");
  service.RegisterBGM(menu, 0);
  service.RegisterBGM(game, 0);
  service.RegisterBGM(ambience, 1);
  service.Play(menu);
  service.Play(ambience);
  // Menu and Game share layer 0, so starting Game turns Menu off, while Ambience on layer 1 goes
  // on.
  service.Play(game);
  EXPECT_FALSE(service.IsPlaying(menu));
  EXPECT_TRUE(service.IsPlaying(game));
  EXPECT_TRUE(service.IsPlaying(ambience));

  service.Play(jingle);  // never registered: its own unshared entry
  EXPECT_TRUE(service.IsPlaying(jingle));
  EXPECT_TRUE(service.IsPlaying(game));
  // The entry made for an unknown name is appended, so it is the last one in states().
  EXPECT_EQ(service.states()[service.states().Count() - 1].Layer, BGMService::NotSharedLayer);

  service.Stop(game);  // only itself
  EXPECT_FALSE(service.IsPlaying(game));
  EXPECT_TRUE(service.IsPlaying(ambience));
  service.RegisterBGM(game, -1);  // keeps layer 0
  service.Play(menu);
  // Had the -1 replaced Game's layer, Menu would still be playing after this call.
  service.Play(game);
  EXPECT_FALSE(service.IsPlaying(menu));
  EXPECT_FALSE(service.IsPlaying(NameHash("Nothing")));
}

class BGMPackTest : public AudioSceneTest {
 protected:
  // Activates the object last, so that the pack is enabled with its clip, name, layer and fade
  // choice already in place.
  BGMPack& Music(const char* name, float volume, int layer, bool fadeIn = true) {
    GameObject& object = Compose(name);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetClip(Clip(name, 60.0));
    source.SetVolume(volume);
    BGMPack& pack = object.AddComponent<BGMPack>();
    pack.AudioName = AudioName(name);
    pack.Layer = layer;
    pack.UseFadeIn = fadeIn;
    object.SetActive(true);
    return pack;
  }
  BGMService& bgm() { return *ServiceProvider::GetService<BGMService>(); }
};

TEST_F(BGMPackTest, TwoPacksOfALayerCrossFadeOverOneSecondOfScaledTime) {
  BGMPack& a = Music("A", 0.8f, 0);
  BGMPack& b = Music("B", 0.6f, 0);
  EXPECT_FLOAT_EQ(a.source()->volume(), 0.f);  // silent until its entry is active
  bgm().Play(AudioName("A"));
  // The fade takes about 60 frames, so 70 leave some to spare.
  Frames(70);
  EXPECT_NEAR(a.source()->volume(), 0.8f, 1e-5f);
  EXPECT_TRUE(a.source()->isPlaying());
  EXPECT_FALSE(b.source()->isPlaying());

  bgm().Play(AudioName("B"));
  Frames(1);  // both packs notice; B starts at silence... and so is not started yet
  EXPECT_FALSE(b.source()->isPlaying());
  // With the frame above this makes 30 of about 60: A has fallen from 0.8 to about 0.4 and B has
  // risen from 0 to about 0.3. The tolerance of 0.03 covers an offset of a frame or two.
  Frames(29);  // half way
  EXPECT_NEAR(a.source()->volume(), 0.4f, 0.03f);
  EXPECT_NEAR(b.source()->volume(), 0.3f, 0.03f);
  EXPECT_TRUE(a.source()->isPlaying() && b.source()->isPlaying());

  Time::SetTimeScale(0.f);  // paused: the fades hold
  Frames(30);
  EXPECT_NEAR(a.source()->volume(), 0.4f, 0.03f);
  Time::SetTimeScale(1.f);

  // The frames at time scale 0 did not count, so these 32 join the 30 from before the pause and
  // pass the 60 needed.
  Frames(32);
  EXPECT_FLOAT_EQ(a.source()->volume(), 0.f);
  EXPECT_FALSE(a.source()->isPlaying());
  EXPECT_NEAR(b.source()->volume(), 0.6f, 1e-5f);
  EXPECT_FALSE(a.fading() || b.fading());
}

TEST_F(BGMPackTest, AFadeOutStartsFromThePresentVolume) {
  BGMPack& a = Music("A", 0.8f, 0);
  bgm().Play(AudioName("A"));
  Frames(70);
  bgm().Stop(AudioName("A"));
  Frames(2);  // a frame into the fade: still practically at the full volume
  EXPECT_GT(a.source()->volume(), 0.79f);
}

TEST_F(BGMPackTest, WithoutFadeInTheVolumeJumpsToFull) {
  BGMPack& pack = Music("Jump", 0.5f, -1, false);
  bgm().Play(AudioName("Jump"));
  Frames(1);
  // The 0.5 given to the source is not the target here: without the fade the volume goes to 1
  // within one frame.
  EXPECT_FLOAT_EQ(pack.source()->volume(), 1.f);
  EXPECT_TRUE(pack.source()->isPlaying());
}

TEST_F(BGMPackTest, MusicFadedOutAndInAgainRestartsFromTheBeginning) {
  BGMPack& pack = Music("Loop", 1.f, -1);
  bgm().Play(AudioName("Loop"));
  Frames(70);
  bgm().Stop(AudioName("Loop"));
  // Letting the fade run out stops the source, so the next Play has to start it again and the
  // count reaches 2.
  Frames(70);
  EXPECT_FALSE(pack.source()->isPlaying());
  bgm().Play(AudioName("Loop"));
  Frames(3);
  EXPECT_TRUE(pack.source()->isPlaying());
  EXPECT_EQ(Plays("Loop"), 2);
}

TEST_F(BGMPackTest, PlayerOnEnableStartsItsMusicAndStopsTheLayer) {
  BGMPack& menu = Music("Menu", 1.f, 0);
  Music("Game", 1.f, 0);
  bgm().Play(AudioName("Game"));
  GameObject& object = Compose("MenuMusic");
  object.AddComponent<BGMPlayerOnEnable>().AudioName = AudioName("Menu");
  object.SetActive(true);
  // Holds before any frame has passed, because the service is changed during SetActive itself.
  EXPECT_TRUE(bgm().IsPlaying(AudioName("Menu")));
  EXPECT_FALSE(bgm().IsPlaying(AudioName("Game")));
  Frames(70);
  EXPECT_NEAR(menu.source()->volume(), 1.f, 1e-5f);
}

TEST_F(BGMPackTest, ADestroyedPackNoLongerFollows) {
  BGMPack& pack = Music("Gone", 1.f, -1);
  _scene.Destroy(pack.gameObject());
  Frames(1);
  bgm().Play(AudioName("Gone"));
  Frames(3);  // would reach the freed pack if it still followed its entry
  EXPECT_EQ(backend().PlayingCount(), 0);
}

}  // namespace
}  // namespace vellomar
