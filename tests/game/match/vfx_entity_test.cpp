#include "game/match/vfx_entity.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/allocation_count.h"
#include "game/match/vfx_pool.h"
#include "platform/render/particle_system.h"
#include "support/ui_audio_scene.h"

namespace vellomar {
extern bool gAllocTrap;
namespace {

// A break effect pool as the block panel holds it: a template with a particle burst of
// `duration` seconds.
class VFXEntityTest : public UiAudioSceneTest {
 protected:
  void MakePool(float duration) {
    GameObject& effect = Compose("Effect");
    ParticleSystem& particles = effect.AddComponent<ParticleSystem>();
    particles.main.duration = duration;
    VFXEntity& entity = effect.AddComponent<VFXEntity>();
    entity.ParticleSystem = &particles;
    _pool.Template = &entity;
    _pool.Parent = &_scene.CreateObject("Effects").transform();
  }

  // Taken and placed the way the block panel does it.
  VFXEntity& Take(Vec2 at = {1.f, 2.f}) {
    VFXEntity* effect = _pool.FastInstantiate();
    EXPECT_NE(effect, nullptr);
    effect->transform().SetPosition(Vec3(at, 0.f));
    effect->Pool = &_pool;
    return *effect;
  }

  VFXPool _pool;
};

TEST_F(VFXEntityTest, GoesBackToItsPoolOnceItsDurationHasRun) {
  MakePool(0.49f);
  VFXEntity& effect = Take();
  EXPECT_TRUE(effect.ParticleSystem->isPlaying());
  // The frame it is taken counts as time 0: after 30 frames 29/60 s have run, after 31 half a
  // second, past the duration.
  Frames(30);
  EXPECT_TRUE(effect.gameObject().activeSelf());
  EXPECT_EQ(_pool.Available(), 0);
  Frames(1);
  EXPECT_FALSE(effect.gameObject().activeSelf());
  EXPECT_EQ(_pool.Available(), 1);
  // Taken again, it counts from zero and plays again.
  EXPECT_EQ(&Take(), &effect);
  EXPECT_TRUE(effect.ParticleSystem->isPlaying());
  Frames(30);
  EXPECT_TRUE(effect.gameObject().activeSelf());
}

TEST_F(VFXEntityTest, StandsStillWhileTheGameIsPaused) {
  MakePool(0.5f);
  VFXEntity& effect = Take();
  Frames(10);
  const float before = effect.elapsed();
  Time::SetTimeScale(0.f);
  Frames(120);
  EXPECT_TRUE(effect.gameObject().activeSelf());
  EXPECT_EQ(effect.elapsed(), before);
  Time::SetTimeScale(1.f);
  Frames(25);
  EXPECT_FALSE(effect.gameObject().activeSelf());
}

TEST_F(VFXEntityTest, AnEffectWithoutDurationGoesBackInTheFrameItIsTaken) {
  MakePool(0.f);
  VFXEntity& effect = Take();
  Frames(1);
  EXPECT_FALSE(effect.gameObject().activeSelf());
  EXPECT_EQ(_pool.Available(), 1);
}

TEST_F(VFXEntityTest, WaitsUntilItKnowsItsPool) {
  MakePool(0.f);
  VFXEntity* effect = _pool.FastInstantiate();
  ASSERT_NE(effect, nullptr);
  Frames(5);
  EXPECT_TRUE(effect->gameObject().activeSelf());
  effect->Pool = &_pool;
  Frames(1);
  EXPECT_FALSE(effect->gameObject().activeSelf());
}

TEST_F(VFXEntityTest, APoolGrowsOnlyToTheMostEffectsRunningAtOnce) {
  MakePool(0.25f);
  std::vector<VFXEntity*> first;
  for (int i = 0; i < 40; ++i) first.push_back(&Take({static_cast<float>(i), 0.f}));
  Frames(20);
  EXPECT_EQ(_pool.Available(), 40);
  const int objects = _scene.objectCount();
  // A second chain of the same size reuses every effect; none is cloned.
  for (int i = 0; i < 40; ++i) Take();
  EXPECT_EQ(_scene.objectCount(), objects);
  EXPECT_EQ(_pool.Available(), 0);
  Frames(20);
  EXPECT_EQ(_pool.Available(), 40);
}

// The game's effect is made to play once placed, not when it wakes; the panel warms its pool by
// taking effects and putting them back unplayed. A chain may then take more than were warmed.
TEST_F(VFXEntityTest, EffectsPlayAndComeBackWithoutAllocatingOnceMade) {
  if (!AllocationCount::kCounting) GTEST_SKIP() << "the sanitizer's allocator is not counted";
  MakePool(0.25f);
  _pool.Template->ParticleSystem->main.playOnAwake = false;
  std::vector<VFXEntity*> warmed;
  for (int i = 0; i < 32; ++i) warmed.push_back(_pool.FastInstantiate());
  for (VFXEntity* effect : warmed) _pool.FastDispose(*effect);
  // Half of them run once (the scene's lists grow to sixteen effects running); then the other
  // half, never played, play for the first time.
  for (int i = 0; i < 16; ++i) Take({static_cast<float>(i), 0.f});
  Frames(20);
  int64_t before = AllocationCount::Now();
  for (int i = 0; i < 16; ++i) Take({static_cast<float>(i), 0.f});
  Frames(20);
  ASSERT_EQ(_pool.Available(), 32);
  EXPECT_EQ(AllocationCount::Now() - before, 0);
  // A chain clones what the warm pool lacks (that allocates, and so does their first frame);
  // all of them coming back together, and a second chain, allocate nothing.
  for (int i = 0; i < 80; ++i) Take({static_cast<float>(i), 0.f});
  Frames(1);
  before = AllocationCount::Now();
  Frames(20);
  ASSERT_EQ(_pool.Available(), 80);
  for (int i = 0; i < 80; ++i) Take();
  Frames(20);
  EXPECT_EQ(_pool.Available(), 80);
  EXPECT_EQ(AllocationCount::Now() - before, 0);
}

TEST_F(VFXEntityTest, AnEffectTakenTrackedLeavesTheTrackedList) {
  MakePool(0.1f);
  VFXEntity* effect = _pool.Instantiate();
  ASSERT_NE(effect, nullptr);
  effect->Pool = &_pool;
  EXPECT_EQ(_pool.Count(), 1);
  Frames(10);
  EXPECT_EQ(_pool.Count(), 0);
  EXPECT_EQ(_pool.Available(), 1);
  EXPECT_FALSE(effect->gameObject().activeSelf());
}

}  // namespace
}  // namespace vellomar
