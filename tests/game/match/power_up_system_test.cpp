#include "game/match/power_up_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/data/save_service.h"
#include "game/match/match_service.h"
#include "game/match/power_up_entity.h"
#include "match_scene.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "support/allocation_count.h"

namespace vellomar {
namespace {

constexpr float kPaddleY = -3.f;

Sprite Picture(int id) {
  Sprite sprite;
  sprite.id = id;
  return sprite;
}

// Notes what entered a power-up's trigger, so a test can tell the touch happened.
class TriggerLog final : public Cloneable<TriggerLog> {
 public:
  void OnTriggerEnter2D(Collider2D& other) override { entered.push_back(&other.gameObject()); }
  std::vector<GameObject*> entered;
};

// The power-up system in the match's real scene (ball system, dead zone, the real match service
// and physics), with a paddle (a kinematic box moved by its position, as the game moves it) and
// the power-up template, composed the way the game scene is.
class PowerUpSystemTest : public MatchSceneTest {
 protected:
  void SetUp() override {
    InstallWorlds({1});
    BuildScene();
    _match = &Match();

    _paddle = &_scene.CreateObject("Paddle");
    _paddle->transform().SetPosition({0.f, kPaddleY, 0.f});
    _paddle->AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    _paddle->AddComponent<BoxCollider2D>().SetSize({1.6f, 0.3f});

    GameObject& powerUp = _scene.CreateObject("PowerUp");
    powerUp.SetActive(false);
    auto& body = powerUp.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0.f);
    auto& trigger = powerUp.AddComponent<BoxCollider2D>();
    trigger.SetSize({0.4f, 0.4f});
    trigger.SetIsTrigger(true);
    auto& renderer = powerUp.AddComponent<SpriteRenderer>();
    auto& entity = powerUp.AddComponent<PowerUpEntity>();
    entity.Rigidbody = &body;
    entity.Renderer = &renderer;
    entity.SplitBalls = Picture(1);
    entity.ThrowBalls = Picture(2);
    powerUp.AddComponent<TriggerLog>();

    _match->OnPowerUpUsed.Register(Handler<PowerUp>::Lambda([this](PowerUp kind) { _used.push_back(kind); }));

    GameObject& object = _scene.CreateObject("PowerUpSystem");
    object.SetActive(false);
    _system = &object.AddComponent<PowerUpSystem>();
    _system->PowerUps.Template = &entity;
    _system->PowerUps.Parent = &_scene.CreateObject("PowerUps").transform();
    _system->PaddleCollider = _paddle->GetComponent<BoxCollider2D>();
    object.SetActive(true);
  }

  // A level in play, as after the launch, with one slow ball far off to the side that keeps the
  // round going.
  void Play() {
    ASSERT_TRUE(_match->LoadMatch(0, 0));
    _match->DispatchInputSubmit(0.5f);
    ASSERT_EQ(_match->MatchState(), MatchState::PLAYING);
    Launch({-4.5f, 2.f}, {0.f, 0.001f});
  }

  void BreakBlocks(int count) {
    for (int i = 0; i < count; ++i) _match->OnBlockBroke.Invoke();
  }
  void Request(Vec2 at, float speed = 2.f, PowerUp kind = PowerUp::SPLIT_BALLS) {
    _match->OnRequestCreatePowerUp.Invoke(PowerUpCreationInfo{kind, at, speed});
  }
  int Falling() const { return _system->trackingPowerUps().Count(); }
  // The pool holds this many from the start: the limit and one more can fall at once.
  int MostFalling() const { return _system->maxPowerUpOnScreen + 1; }
  PowerUpEntity& FallingAt(int index) const { return *_system->trackingPowerUps()[index]; }
  void MovePaddleTo(float x) { _paddle->transform().SetPosition({x, kPaddleY, 0.f}); }

  MatchService* _match = nullptr;
  PowerUpSystem* _system = nullptr;
  GameObject* _paddle = nullptr;
  std::vector<PowerUp> _used;
};

TEST_F(PowerUpSystemTest, TheFirstSevenBlocksOfARoundNeverDrop) {
  Play();
  // The match counts each block before it asks for its drop.
  for (int block = 1; block <= 7; ++block) {
    BreakBlocks(1);
    Request({0.f, 3.f});
    EXPECT_EQ(Falling(), 0) << "block " << block;
  }
  BreakBlocks(1);
  Request({0.f, 3.f});
  EXPECT_EQ(Falling(), 1);
  EXPECT_EQ(_system->actualBlocksBroke(), 8);
}

TEST_F(PowerUpSystemTest, ARequestIsRefusedOnlyWithMoreThanTheLimitFalling) {
  Play();
  BreakBlocks(8);
  for (int i = 0; i < 10; ++i) Request({-3.f + 0.5f * static_cast<float>(i), 3.f});
  ASSERT_EQ(Falling(), 10);
  Request({2.f, 3.f});
  EXPECT_EQ(Falling(), 11);
  Request({2.5f, 3.f});
  EXPECT_EQ(Falling(), 11);
  // One leaving the fall makes room again.
  _system->Dispose(FallingAt(0));
  Request({2.5f, 3.f});
  EXPECT_EQ(Falling(), 11);
}

TEST_F(PowerUpSystemTest, ADropFallsStraightDownFromTheBlockShowingItsKind) {
  Play();
  BreakBlocks(8);
  Request({1.5f, 3.f}, 3.f, PowerUp::THROW_BALLS);
  Request({-1.5f, 3.f}, 3.f, PowerUp::SPLIT_BALLS);
  ASSERT_EQ(Falling(), 2);
  PowerUpEntity& thrown = FallingAt(0);
  EXPECT_EQ(thrown.powerUpType(), PowerUp::THROW_BALLS);
  EXPECT_EQ(thrown.Renderer->sprite.id, 2);
  EXPECT_EQ(FallingAt(1).Renderer->sprite.id, 1);
  Frames(30);
  EXPECT_NEAR(thrown.transform().position().x, 1.5f, 1e-5f);
  EXPECT_NEAR(thrown.transform().position().y, 3.f - 3.f * 0.5f, 1e-3f);
  // A kind without a picture of its own keeps the one it had: every pooled one has shown
  // throw-balls before it is taken again.
  _match->CleanLevel();
  BreakBlocks(8);
  for (int i = 0; i < MostFalling(); ++i) Request({0.f, 3.f}, 3.f, PowerUp::THROW_BALLS);
  _match->CleanLevel();
  BreakBlocks(8);
  Request({0.f, 3.f}, 3.f, PowerUp::ACTIVATE_BLOCKER);
  ASSERT_EQ(Falling(), 1);
  EXPECT_EQ(FallingAt(0).Renderer->sprite.id, 2);
}

TEST_F(PowerUpSystemTest, APowerUpReachingTheDeadZoneIsLostOnlyInPlay) {
  ASSERT_TRUE(_match->LoadMatch(0, 0));
  BreakBlocks(8);
  Request({0.f, kDeadZoneY}, 0.f);
  Request({3.f, kDeadZoneY + 0.01f}, 0.f);
  // Waiting, nothing is lost.
  Frames(2);
  ASSERT_EQ(Falling(), 2);
  _match->DispatchInputSubmit(0.5f);
  Launch({-4.5f, 2.f}, {0.f, 0.001f});
  Frames(1);
  // Exactly at the dead zone's height is lost; a hair above is not.
  ASSERT_EQ(Falling(), 1);
  EXPECT_NEAR(FallingAt(0).transform().position().x, 3.f, 1e-5f);
  EXPECT_EQ(_system->PowerUps.Available(), MostFalling() - 1);
  EXPECT_TRUE(_used.empty());
}

TEST_F(PowerUpSystemTest, FallingOntoThePaddleTakesEffectAndLeavesTheStockAlone) {
  Play();
  const int splitStock = Save().PlayerData.powerupmultiplequantity();
  const int throwStock = Save().PlayerData.powerupinstantquantity();
  BreakBlocks(8);
  Request({0.3f, kPaddleY + 2.f}, 6.f, PowerUp::SPLIT_BALLS);
  PowerUpEntity& powerUp = FallingAt(0);
  ASSERT_EQ(_balls->BallsInPlay(), 1);
  Frames(30);
  ASSERT_EQ(_used, std::vector<PowerUp>{PowerUp::SPLIT_BALLS});
  // The ball in play split into three.
  EXPECT_EQ(_balls->BallsInPlay(), 3);
  EXPECT_EQ(Falling(), 0);
  EXPECT_FALSE(powerUp.gameObject().activeSelf());
  EXPECT_EQ(_system->PowerUps.Available(), MostFalling());
  EXPECT_EQ(Save().PlayerData.powerupmultiplequantity(), splitStock);
  EXPECT_EQ(Save().PlayerData.powerupinstantquantity(), throwStock);
  // Lying on the paddle afterwards changes nothing more.
  Frames(30);
  EXPECT_EQ(_used.size(), 1u);
}

TEST_F(PowerUpSystemTest, APaddleJumpingAcrossAPowerUpBetweenTwoFramesCatchesIt) {
  Play();
  BreakBlocks(8);
  MovePaddleTo(-3.f);
  Frames(1);
  // Hanging at the paddle's height, far from either place the paddle stands in.
  Request({0.f, kPaddleY}, 0.f, PowerUp::THROW_BALLS);
  Frames(1);
  MovePaddleTo(-1.5f);
  Frames(2);
  EXPECT_TRUE(_used.empty()) << "the paddle stopped short of it";
  MovePaddleTo(3.f);
  Frames(1);
  EXPECT_EQ(_used, std::vector<PowerUp>{PowerUp::THROW_BALLS});
  EXPECT_EQ(Falling(), 0);
}

TEST_F(PowerUpSystemTest, AFastPowerUpFallingThroughAStillPaddleInOneStepIsCaught) {
  Play();
  BreakBlocks(8);
  // 120 units per second: 2 units per step, far more than the paddle is thick.
  Request({0.f, kPaddleY + 1.1f}, 120.f);
  Frames(1);
  EXPECT_EQ(_used.size(), 1u);
}

TEST_F(PowerUpSystemTest, BallsAndBlocksLetItFallOn) {
  Play();
  BreakBlocks(8);
  GameObject& block = _scene.CreateObject("Block");
  block.transform().SetPosition({2.f, 1.f, 0.f});
  block.AddComponent<BoxCollider2D>().SetSize({1.f, 0.5f});
  // A ball that crosses x 2 just as the power-up falls past its height.
  Ball& ball = Launch({-1.2f, -0.4f}, {8.f, 0.f});
  Request({2.f, 2.f}, 6.f);
  Frames(40);
  ASSERT_EQ(Falling(), 1);
  EXPECT_TRUE(_used.empty());
  const std::vector<GameObject*>& touched = FallingAt(0).gameObject().GetComponent<TriggerLog>()->entered;
  EXPECT_NE(std::find(touched.begin(), touched.end(), &block), touched.end());
  EXPECT_NE(std::find(touched.begin(), touched.end(), &ball.gameObject()), touched.end());
  EXPECT_GT(ball.transform().position().x, 4.f);
  EXPECT_LT(FallingAt(0).transform().position().y, -1.5f);
  EXPECT_NEAR(FallingAt(0).Rigidbody->velocity().y, -6.f, 1e-4f);
  EXPECT_NEAR(FallingAt(0).transform().position().x, 2.f, 1e-5f);
}

TEST_F(PowerUpSystemTest, ARoundStartClearsTheFallAndTheBlockCount) {
  Play();
  BreakBlocks(8);
  Request({-1.f, 3.f});
  Request({1.f, 3.f});
  ASSERT_EQ(Falling(), 2);
  // Losing the last ball with lives left begins a new round.
  _match->DamagePlayer();
  EXPECT_EQ(_match->MatchState(), MatchState::WAITING);
  EXPECT_EQ(Falling(), 0);
  EXPECT_EQ(_system->PowerUps.Available(), MostFalling());
  EXPECT_EQ(_system->actualBlocksBroke(), 0);
  _match->DispatchInputSubmit(0.5f);
  Launch({-4.5f, 2.f}, {0.f, 0.001f});
  BreakBlocks(7);
  Request({0.f, 3.f});
  EXPECT_EQ(Falling(), 0);
  // The level clean does the same.
  BreakBlocks(1);
  Request({0.f, 3.f});
  ASSERT_EQ(Falling(), 1);
  _match->CleanLevel();
  EXPECT_EQ(Falling(), 0);
  EXPECT_EQ(_system->actualBlocksBroke(), 0);
}

TEST_F(PowerUpSystemTest, PowerUpsStandStillWhileTheMatchIsPaused) {
  Play();
  BreakBlocks(8);
  Request({0.f, 3.f}, 4.f);
  Frames(5);
  const Vec3 before = FallingAt(0).transform().position();
  _match->DispatchPauseGame();
  Frames(60);
  EXPECT_EQ(FallingAt(0).transform().position(), before);
  _match->DispatchUnpauseGame();
  Frames(5);
  EXPECT_LT(FallingAt(0).transform().position().y, before.y);
}

// Made when the system wakes, so no drop clones one in play, and never more: at most the limit
// and one more fall at once.
TEST_F(PowerUpSystemTest, ThePoolHoldsTheMostThatCanFallAtOnceFromTheStart) {
  const int most = MostFalling();
  EXPECT_EQ(_system->PowerUps.Available(), most);
  Play();
  BreakBlocks(8);
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < most + 4; ++i) Request({static_cast<float>(i % 9) - 4.f, 3.f});
    EXPECT_EQ(Falling(), most);
    EXPECT_EQ(_system->PowerUps.Available(), 0);
    _match->CleanLevel();
    BreakBlocks(8);
  }
  EXPECT_EQ(_system->PowerUps.Available(), most);
}

// Drops, falls, catches (also by a jumping paddle), losses and a round start: twice, and the
// second time allocates nothing.
TEST_F(PowerUpSystemTest, PlayWithPowerUpsAllocatesNothingOnceWarm) {
  if (!AllocationCount::kCounting) GTEST_SKIP() << "the sanitizer's allocator is not counted";
  Play();
  const auto playRound = [&] {
    _match->CleanLevel();
    Launch({-4.5f, 2.f}, {0.f, 0.001f});
    BreakBlocks(8);
    for (int i = 0; i < 11; ++i) {
      const PowerUp kind = i % 2 == 0 ? PowerUp::THROW_BALLS : PowerUp::SPLIT_BALLS;
      Request({-2.5f + 0.5f * static_cast<float>(i), 1.f + 0.2f * static_cast<float>(i)}, 5.f, kind);
    }
    for (int frame = 0; frame < 90; ++frame) {
      // Sweeping the left half only: those on the right fall to the dead zone.
      MovePaddleTo(frame % 2 == 0 ? -3.f : -1.f);
      Frames(1);
    }
  };
  playRound();
  const std::size_t caught = _used.size();
  ASSERT_GT(caught, 0u);
  ASSERT_LT(caught, 11u);
  ASSERT_EQ(Falling(), 0);
  _used.reserve(caught * 4);
  const int64_t before = AllocationCount::Now();
  playRound();
  EXPECT_EQ(AllocationCount::Now() - before, 0);
  EXPECT_EQ(_used.size(), 2 * caught);
}

}  // namespace
}  // namespace vellomar
