// The paddle in a real scene: pointer events through the event system, the match service's
// signals, and collisions in the physics world.
#include "game/match/paddle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "allocation_count.h"
#include "game/economy/game_store_service.h"
#include "game/match/camera_limits.h"
#include "game/match/drag_input.h"
#include "game/match/vfx_line_guide.h"
#include "match_scene.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_atlas.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace vellomar {
namespace {

constexpr float kPi = 3.14159265f;

Vec2 Degrees(float degrees) { return {std::cos(degrees * kPi / 180.f), std::sin(degrees * kPi / 180.f)}; }

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Counts the collisions of its object.
class HitCounter : public Cloneable<HitCounter> {
 public:
  void OnCollisionEnter2D(const Collision2D&) override { ++count; }
  int count = 0;
};

// The match scene with what the paddle stands among, composed as the game does: a camera 10
// units high on a 1080 x 1350 screen (so the safe area's edges lie at x = -4 and 4), the drag
// area on a canvas wired to the match as the gameplay screen does, the ball system, and the
// paddle at y = -3.5 with its visuals; a level loaded and waiting for the launch.
class PaddleTest : public MatchSceneTest {
 protected:
  void SetUp() override { Compose(64); }

  void Compose(int maxBalls) {
    Screen::SetSize(1080, 1350);
    InstallWorlds({1});
    SpriteAtlas& atlas = _scene.AddSystem<SpriteAtlas>();
    auto plain = [](int, int, int, int) { return Color::White(); };
    for (const char* sprite : {kSkinSprite, kOtherSkinSprite}) atlas.AddGenerated(sprite, 8, 8, plain);
    _paddleSprite = atlas.AddGenerated("paddle_test", 16, 4, plain);

    GameObject& cameraObject = _scene.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0.f, 0.f, -10.f});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 5.f;
    cameraObject.AddComponent<CameraLimits>();

    BuildScene(maxBalls);
    // The game's ball template carries the tag; give it to the balls warmed already as well.
    _scene.VisitHierarchy([](GameObject& object) {
      if (object.GetComponent<Ball>() != nullptr) object.SetTag("Ball");
      return true;
    });
    _paddleSkin.Name = "Paddle_Test";
    _paddleSkin.Type = RewardType::Paddle;
    _paddleSkin.Skin = "paddle_test";
    ServiceProvider::GetService<GameStoreService>()->RacketPageDB.Rewards.push_back(&_paddleSkin);

    _events = &EventSystem::Install(_scene);
    GameObject& canvasObject = _scene.CreateObjectWith<RectTransform>("Canvas");
    canvasObject.AddComponent<Canvas>().SetWorldCamera(&camera);
    GameObject& area = _scene.CreateObjectWith<RectTransform>("DragArea", &canvasObject.transform());
    auto& rect = static_cast<RectTransform&>(area.transform());
    rect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    area.AddComponent<Image>();
    _input = &area.AddComponent<DragInput>();
    MatchService& match = Match();
    _input->OnDragUpdate.Register<&MatchService::DispatchInputDrag>(match);
    _input->OnDragEnd.Register<&MatchService::DispatchInputSubmit>(match);
    match.OnRequestLaunchBall.Register<&DragInput::Reset>(*_input);
    match.OnRoundStart.Register(Handler<>::Lambda([this] { _input->Reset(0.f); }));
    match.OnRequestCreateBall.Register(
        Handler<BallCreationInfo>::Lambda([this](BallCreationInfo info) { _created.push_back(info); }));

    GameObject& playArea = _scene.CreateObject("PlayArea");
    playArea.transform().SetPosition({0.f, kPaddleY, 0.f});
    GameObject& object = _scene.CreateObject("Paddle", &playArea.transform());
    object.SetActive(false);
    object.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    object.AddComponent<BoxCollider2D>().SetSize({kPaddleWidth, kPaddleHeight});
    _paddleVisual = &_scene.CreateObject("PaddleVisual", &object.transform());
    _paddleVisual->AddComponent<SpriteRenderer>();
    _ballVisual = &_scene.CreateObject("BallVisual", &object.transform());
    _ballVisual->transform().SetLocalPosition({0.f, 0.2f, 0.f});
    _ballVisual->AddComponent<SpriteRenderer>();
    _paddle = &object.AddComponent<Paddle>();
    _paddle->PaddleVisual = _paddleVisual;
    _paddle->BallVisual = _ballVisual;
    _paddle->PaddleSize = 1.f;
    _paddle->AnchorOffset = {0.f, -1.f, 0.f};
    object.SetActive(true);
    Frames(1);  // the camera limits measure the screen
  }

  // A level loaded and its first round waiting, the ball on the paddle.
  void Waiting() {
    ASSERT_TRUE(Match().LoadMatch(0, 0));
    ASSERT_EQ(Match().MatchState(), MatchState::WAITING);
  }
  // A pointer at a share of the screen's width, halfway up.
  static Vec2 At(float widthShare) {
    return {widthShare * static_cast<float>(Screen::width()), 0.5f * static_cast<float>(Screen::height())};
  }
  void Tap(float widthShare) {
    _events->PointerDown(At(widthShare));
    _events->PointerUp(At(widthShare));
  }
  void Drag(float fromShare, float toShare) {
    _events->PointerDown(At(fromShare));
    _events->PointerMove(At(toShare));
    _events->PointerUp(At(toShare));
  }
  float PaddleX() const { return _paddle->transform().position().x; }
  // Whether a ball centred there overlaps the paddle's box by more than the physics' rounding.
  bool InsideThePaddle(Vec2 ball) const {
    return Penetration(ball, kBallRadius, _paddle->transform().position().xy(),
                       Vec2{kPaddleWidth, kPaddleHeight} * 0.5f) > kInside;
  }
  static float Penetration(Vec2 ball, float radius, Vec2 centre, Vec2 half) {
    const Vec2 nearest{std::clamp(ball.x, centre.x - half.x, centre.x + half.x),
                       std::clamp(ball.y, centre.y - half.y, centre.y + half.y)};
    return radius - (ball - nearest).Length();
  }

  static constexpr float kPaddleY = -3.5f;
  static constexpr float kPaddleWidth = 1.2f;
  static constexpr float kPaddleHeight = 0.2f;
  static constexpr float kBallRadius = 0.05f;  // the match scene's ball template
  static constexpr float kInside = 1e-4f;

  EventSystem* _events = nullptr;
  DragInput* _input = nullptr;
  Paddle* _paddle = nullptr;
  GameObject* _paddleVisual = nullptr;
  GameObject* _ballVisual = nullptr;
  Reward _paddleSkin;
  Sprite _paddleSprite;
  std::vector<BallCreationInfo> _created;
};

TEST_F(PaddleTest, HiddenUntilARoundStartsWhichCentresItInTheEquippedSkins) {
  EXPECT_FALSE(_paddleVisual->activeSelf());
  _paddle->UpdatePosition(2.5f);

  Waiting();
  EXPECT_TRUE(_paddleVisual->activeSelf());
  EXPECT_TRUE(_ballVisual->activeSelf());
  EXPECT_EQ(_paddle->transform().localPosition(), (Vec3{0.f, 0.f, 0.f}));
  EXPECT_EQ(_paddleVisual->GetComponent<SpriteRenderer>()->sprite.id, _paddleSprite.id);
  const Sprite equippedBall = _scene.GetSystem<SpriteAtlas>()->Find(kSkinSprite);
  EXPECT_EQ(_ballVisual->GetComponent<SpriteRenderer>()->sprite.id, equippedBall.id);

  Match().EndMatch(MatchResult::WonGold, 3);
  EXPECT_FALSE(_paddleVisual->activeSelf());
  Waiting();
  EXPECT_TRUE(_paddleVisual->activeSelf());
  Match().CleanLevel();
  EXPECT_FALSE(_paddleVisual->activeSelf());
}

TEST_F(PaddleTest, ADestroyedPaddleHearsTheMatchNoMore) {
  _scene.DestroyImmediate(_paddle->gameObject());
  Waiting();
  Tap(0.5f);
  Match().DispatchUsePowerUp(PowerUp::THROW_BALLS, false);
  EXPECT_TRUE(_created.empty());
}

TEST_F(PaddleTest, TapWhileWaitingLaunchesStraightUpAtInitialSpeed) {
  Waiting();
  Tap(0.8f);  // wherever the finger lands: the value is relative

  ASSERT_EQ(_created.size(), 1u);
  ExpectNear(_created[0].Position, _ballVisual->transform().position().xy());
  ExpectNear(_created[0].Direction, {0.f, 1.f});
  EXPECT_EQ(_created[0].Speed, _paddle->InitialSpeed);
  EXPECT_EQ(_created[0].GravityScale, 0.f);
  ASSERT_EQ(_balls->BallsInPlay(), 1);
  const Ball& ball = _balls->BallInPlay(0);
  ExpectNear(VelocityOf(ball), {0.f, _paddle->InitialSpeed}, 1e-4f);
  ExpectNear(ball.transform().position().xy(), {0.f, kPaddleY + 0.2f});
  EXPECT_FALSE(_ballVisual->activeSelf());
  EXPECT_EQ(Match().MatchState(), MatchState::PLAYING);
  // The launch reset the input, so the first move starts from the middle.
  EXPECT_EQ(_input->currentPosition(), 0.5f);
}

TEST_F(PaddleTest, DragAimsAndTheReleaseLaunchesWhereItAimed) {
  Waiting();
  _events->PointerDown(At(0.3f));
  _events->PointerMove(At(0.55f));  // 0.75: halfway from straight up to the right limit
  EXPECT_TRUE(_created.empty());
  EXPECT_TRUE(_ballVisual->activeSelf());
  EXPECT_EQ(_paddle->transform().position().x, 0.f);  // aiming does not move the paddle
  _events->PointerUp(At(0.55f));
  ASSERT_EQ(_created.size(), 1u);
  ExpectNear(_created[0].Direction, Degrees(50.f));
}

TEST_F(PaddleTest, AimOutsideZeroToOneIsLimited) {
  struct Case {
    float input;
    float degrees;
  };
  const Case cases[] = {{-0.2f, 170.f}, {0.f, 170.f}, {0.25f, 130.f},
                        {0.5f, 90.f},   {1.f, 10.f},  {1.7f, 10.f}};
  for (const Case c : cases) {
    SCOPED_TRACE(c.input);
    ExpectNear(_paddle->GetInputDirection(c.input), Degrees(c.degrees));
  }
  _paddle->AngleLimit = 45.f;
  ExpectNear(_paddle->GetInputDirection(-3.f), Degrees(135.f));
}

TEST_F(PaddleTest, MovesBetweenThePlayAreasEdgesKeepingItsSizeAway) {
  ASSERT_FLOAT_EQ(CameraLimits::WorldLeftAnchor(), -4.f);
  ASSERT_FLOAT_EQ(CameraLimits::WorldRightAnchor(), 4.f);
  struct Case {
    float input;
    float x;
  };
  const Case cases[] = {{0.f, -3.f}, {0.5f, 0.f}, {1.f, 3.f}, {-0.5f, -3.f}, {0.75f, 1.5f}, {2.f, 3.f}};
  Waiting();
  Tap(0.5f);
  for (const Case c : cases) {
    SCOPED_TRACE(c.input);
    Match().DispatchInputDrag(c.input);
    EXPECT_FLOAT_EQ(PaddleX(), c.x);
  }
  // Through the finger after a launch: from the middle, a quarter of the width to the left.
  Waiting();
  Tap(0.5f);
  Drag(0.5f, 0.25f);
  EXPECT_FLOAT_EQ(PaddleX(), -1.5f);
  EXPECT_EQ(_paddle->transform().position().y, kPaddleY);
}

class PaddleAtTheBallLimitTest : public PaddleTest {
 protected:
  void SetUp() override { Compose(1); }
};

TEST_F(PaddleAtTheBallLimitTest, ThrowsThreeBallsWhateverIsInPlay) {
  Waiting();
  Tap(0.5f);
  ASSERT_TRUE(_balls->FullBallCapacity());
  Match().DispatchInputDrag(0.75f);
  _created.clear();
  Match().DispatchUsePowerUp(PowerUp::THROW_BALLS, false);
  Match().DispatchUsePowerUp(PowerUp::SPLIT_BALLS, false);  // not the paddle's: nothing more

  EXPECT_EQ(_balls->BallsInPlay(), 4);
  ASSERT_EQ(_created.size(), 3u);
  const Vec2 expected[] = {{0.8660254f, 0.5f}, {0.f, 1.f}, {-0.8660254f, 0.5f}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ExpectNear(_created[i].Direction, expected[i]);
    ExpectNear(_created[i].Position, {1.5f, kPaddleY + 0.2f});
    EXPECT_EQ(_created[i].Speed, _paddle->InitialSpeed);
    EXPECT_EQ(_created[i].GravityScale, 1.f);
  }
}

TEST_F(PaddleTest, BallLeavesAwayFromTheAnchorAtInitialSpeed) {
  // Straight above the anchor: straight up. Off centre: slanted by where it hit, away from the
  // anchor one unit below the paddle's centre.
  const Vec2 anchor{0.f, kPaddleY - 1.f};
  for (const float x : {0.f, 0.3f, -0.5f}) {
    SCOPED_TRACE(x);
    const Ball& ball = Launch({x, kPaddleY + 1.f}, {0.f, -6.f});
    auto& hits = ball.gameObject().AddComponent<HitCounter>();
    for (int frame = 0; frame < 60 && hits.count == 0; ++frame) Frames(1);
    ASSERT_EQ(hits.count, 1);
    const Vec2 velocity = VelocityOf(ball);
    EXPECT_NEAR(velocity.Length(), _paddle->InitialSpeed, 1e-3f);
    ExpectNear(velocity.Normalized(), (ball.transform().position().xy() - anchor).Normalized(), 1e-3f);
    if (x == 0.f) {
      ExpectNear(velocity, {0.f, _paddle->InitialSpeed});
    } else {
      EXPECT_EQ(velocity.x > 0.f, x > 0.f);
    }
    Match().CleanLevel();
  }
}

TEST_F(PaddleTest, TheBounceComesAfterTheBallsLimitsAndTheNextCollisionLimitsAgain) {
  // A ball past its first collision (off the ceiling) comes straight down onto the paddle above
  // its anchor. Its limits run first and the bounce has the last word: straight up at
  // InitialSpeed, above maxSpeedY. Limits last would have left at (1.29, 6.88).
  GameObject& ceiling = _scene.CreateObject("Ceiling");
  ceiling.transform().SetPosition({0.f, 1.f, 0.f});
  ceiling.AddComponent<BoxCollider2D>().SetSize({8.f, 0.2f});
  const Ball& ball = Launch({0.f, 0.f}, {0.f, 6.f});
  auto& hits = ball.gameObject().AddComponent<HitCounter>();
  for (int frame = 0; frame < 120 && hits.count < 2; ++frame) Frames(1);
  ASSERT_EQ(hits.count, 2);
  ASSERT_FALSE(ball.firstHit());
  ASSERT_LT(ball.transform().position().y, 0.f);  // the second was the paddle
  ExpectNear(VelocityOf(ball), {0.f, _paddle->InitialSpeed}, 1e-4f);

  // Until the ceiling it keeps that speed; there the limits take it back.
  Frames(5);
  ASSERT_EQ(hits.count, 2);
  ExpectNear(VelocityOf(ball), {0.f, _paddle->InitialSpeed}, 1e-4f);
  for (int frame = 0; frame < 60 && hits.count < 3; ++frame) Frames(1);
  ASSERT_EQ(hits.count, 3);
  const Vec2 limited = VelocityOf(ball);
  EXPECT_NEAR(limited.Length(), ball.minSpeedMagnitude, 1e-4f);
  ExpectNear(limited, Vec2{0.75f, -4.f}.Normalized() * ball.minSpeedMagnitude, 1e-4f);
}

TEST_F(PaddleTest, ABallThePaddleIsMovedOntoIsNeverLostThroughIt) {
  // A fast swipe (3 units in one step) puts the paddle where a falling ball is, at any height
  // against the box and from either side. The box's leading side meets the ball on the way and
  // carries it along: a ball whose centre was at or above the paddle's middle is struck once and
  // leaves upwards, above or beside the box. One below the middle has fallen further by the time
  // the box arrives: it is clipped by the bottom corner or passed over, falling as it was. None is
  // ever left inside the box, and none touches it again (no buzzing against its underside).
  const float half = kPaddleHeight * 0.5f;
  const float top = kPaddleY + half;
  const float bottom = kPaddleY - half;
  const Vec2 fall{1.f, -7.f};
  for (const float from : {-3.f, 3.f}) {
    for (float depth = -half - kBallRadius * 0.9f; depth <= half + kBallRadius * 0.9f; depth += 0.02f) {
      for (const float x : {0.f, 0.55f, -0.62f}) {
        SCOPED_TRACE(testing::Message() << "from " << from << ", depth " << depth << ", x " << x);
        _paddle->UpdatePosition(from);
        Frames(1);
        const Ball& ball = Launch({x, kPaddleY + depth}, fall);
        auto& hits = ball.gameObject().AddComponent<HitCounter>();
        _paddle->UpdatePosition(0.f);
        Frames(1);
        const Vec2 at = ball.transform().position().xy();
        EXPECT_FALSE(InsideThePaddle(at)) << at.x << ", " << at.y;
        if (depth >= 0.f) {
          EXPECT_EQ(hits.count, 1);
          EXPECT_GT(VelocityOf(ball).y, 0.f);
          EXPECT_NEAR(VelocityOf(ball).Length(), _paddle->InitialSpeed, 1e-3f);
          EXPECT_TRUE(at.y > top || std::fabs(at.x) > kPaddleWidth * 0.5f + kBallRadius)
              << at.x << ", " << at.y;
        } else if (hits.count == 0) {
          ExpectNear(VelocityOf(ball), fall);
          EXPECT_LT(at.y, bottom);
        }
        const int struck = hits.count;
        Frames(10);
        EXPECT_EQ(hits.count, struck);
        if (depth >= 0.f) {
          EXPECT_GT(ball.transform().position().y, top + 1.f);
        }
        Match().CleanLevel();
      }
    }
  }
}

TEST_F(PaddleTest, ABallRisingIntoItsUndersideDropsBackInsteadOfSticking) {
  // Nothing under the paddle sends balls up in a match, but should one rise into its underside,
  // the bounce away from the anchor (below the paddle) would drive it straight back in, step after
  // step. It keeps the bounce the underside gave it and falls away.
  for (const float x : {0.f, 0.3f, -0.58f}) {
    SCOPED_TRACE(x);
    const Ball& ball = Launch({x, kPaddleY - 0.5f}, {0.f, 7.f});
    auto& hits = ball.gameObject().AddComponent<HitCounter>();
    for (int frame = 0; frame < 30 && hits.count == 0; ++frame) Frames(1);
    ASSERT_EQ(hits.count, 1);
    EXPECT_LT(VelocityOf(ball).y, 0.f);
    Frames(20);
    EXPECT_EQ(hits.count, 1);
    EXPECT_LT(ball.transform().position().y, kPaddleY - 1.f);
    Match().CleanLevel();
  }
}

TEST_F(PaddleTest, TheGuideFollowsTheAimFromTheBallAndGoesAtTheLaunch) {
  GameObject& guideObject = _scene.CreateObject("Guide");
  guideObject.SetActive(false);
  auto& guide = guideObject.AddComponent<VFXLineGuide>();
  for (LineRenderer** line : {&guide.Line0, &guide.Line1}) {
    *line = &_scene.CreateObject("Line", &guideObject.transform()).AddComponent<LineRenderer>();
  }
  guideObject.SetActive(true);
  _paddle->LineGuide = &guide;

  Waiting();
  EXPECT_FALSE(guide.Line0->gameObject().activeSelf());
  _events->PointerDown(At(0.5f));
  _events->PointerMove(At(0.25f));  // 0.25: halfway to the left limit
  EXPECT_TRUE(guide.Line0->gameObject().activeSelf());
  EXPECT_TRUE(guide.Line1->gameObject().activeSelf());
  ExpectNear(guide.CurrentPosition, _ballVisual->transform().position().xy());
  ExpectNear(guide.CurrentDirection, Degrees(130.f));
  _events->PointerUp(At(0.25f));
  EXPECT_FALSE(guide.Line0->gameObject().activeSelf());
  EXPECT_FALSE(guide.Line1->gameObject().activeSelf());
}

TEST_F(PaddleTest, ABallThePaddleJumpsAcrossIsStruckToo) {
  // A flick carries the paddle across a ball at its height between two steps (from edge to edge,
  // or just far enough to leave a gap where the ball is), falling or rising: the box's leading
  // side meets it on the way and carries it along, and it leaves upwards at InitialSpeed (the
  // anchor lies below the paddle), towards the side the paddle went.
  struct Struck {
    float from;
    Vec2 velocity;
  };
  const Struck struck[] = {{-3.f, {0.f, -7.f}}, {3.f, {0.f, -7.f}}, {-0.7f, {0.f, -7.f}}, {-3.f, {0.f, 7.f}}};
  for (const Struck& c : struck) {
    SCOPED_TRACE(testing::Message() << c.from << ", " << c.velocity.y);
    _paddle->UpdatePosition(c.from);
    Frames(1);
    const Ball& ball = Launch({0.f, kPaddleY + 0.05f}, c.velocity);
    auto& hits = ball.gameObject().AddComponent<HitCounter>();
    _paddle->UpdatePosition(-c.from);
    Frames(1);
    EXPECT_EQ(hits.count, 1);
    EXPECT_GT(VelocityOf(ball).y, 0.f);
    EXPECT_NEAR(VelocityOf(ball).Length(), _paddle->InitialSpeed, 1e-3f);
    EXPECT_LT(VelocityOf(ball).x * c.from, 0.f);
    const float struckAt = ball.transform().position().y;
    Frames(10);
    EXPECT_EQ(hits.count, 1);
    EXPECT_GT(ball.transform().position().y, struckAt + 0.5f);
    Match().CleanLevel();
  }

  // A ball it passes over or under is left alone.
  for (const float y : {kPaddleY + 0.4f, kPaddleY - 0.4f}) {
    SCOPED_TRACE(y);
    _paddle->UpdatePosition(-3.f);
    Frames(1);
    const Ball& ball = Launch({0.f, y}, {0.f, -1.f});
    _paddle->UpdatePosition(3.f);
    Frames(1);
    ExpectNear(VelocityOf(ball), {0.f, -1.f});
    Match().CleanLevel();
  }
}

// Aiming, the launch, thrown balls and a long stretch of the finger moving the paddle, flicks
// included, with balls bouncing off it among walls (and a floor under it, so that no round is
// lost meanwhile), the finger's events routed by the UI's event system: the second time round
// nothing is allocated.
TEST_F(PaddleTest, PlayingAllocatesNothingOnceWarm) {
  if (!AllocationCount::kCounting) GTEST_SKIP() << "the sanitizer's allocator is not counted";
  const std::pair<Vec2, Vec2> walls[] = {{{-4.1f, 0.f}, {0.2f, 12.f}},
                                         {{4.1f, 0.f}, {0.2f, 12.f}},
                                         {{0.f, 5.1f}, {8.4f, 0.2f}},
                                         {{0.f, -3.8f}, {8.4f, 0.2f}}};
  for (const auto& [centre, size] : walls) {
    GameObject& wall = _scene.CreateObject("Wall");
    wall.transform().SetPosition(centre);
    wall.AddComponent<BoxCollider2D>().SetSize(size);
  }
  const auto press = [&](float share) { _events->PointerDown(At(share)); };
  const auto move = [&](float share) { _events->PointerMove(At(share)); };
  const auto release = [&] { _events->PointerUp(_events->Pointer().position); };
  const auto playRound = [&] {
    press(0.5f);
    for (int i = 1; i <= 10; ++i) {
      move(0.5f - 0.02f * static_cast<float>(i));
      Frames(1);
    }
    release();
    Match().DispatchUsePowerUp(PowerUp::THROW_BALLS, false);
    Match().DispatchUsePowerUp(PowerUp::THROW_BALLS, false);
    for (int stroke = 0; stroke < 12; ++stroke) {
      press(0.5f);
      for (int i = 1; i <= 20; ++i) {
        const bool flick = stroke % 3 == 2;
        move(flick ? (i % 2 == 0 ? 0.f : 1.f)
                   : 0.5f + 0.4f * std::sin(0.3f * static_cast<float>(i + stroke)));
        Frames(1);
      }
      release();
    }
  };
  _created.reserve(64);  // the test's own record of requests
  auto& bounces = _paddle->gameObject().AddComponent<HitCounter>();
  Waiting();
  playRound();
  Waiting();
  const int bouncesBefore = bounces.count;
  const int64_t before = AllocationCount::Now();
  playRound();
  EXPECT_EQ(AllocationCount::Now() - before, 0);
  EXPECT_GT(bounces.count - bouncesBefore, 10);
  EXPECT_EQ(_balls->BallsInPlay(), 7);
}

TEST_F(PaddleTest, OnlyBallsBounceOffIt) {
  const Ball& ball = Launch({0.f, kPaddleY + 1.f}, {0.f, -6.f});
  ball.gameObject().SetTag("Untagged");
  Frames(30);
  ExpectNear(VelocityOf(ball), {0.f, 6.f}, 1e-3f);
}

// Counts a ball's collisions with the paddle.
class PaddleHits : public Cloneable<PaddleHits> {
 public:
  void OnCollisionEnter2D(const Collision2D& collision) override {
    if (&collision.gameObject() == paddle) ++count;
  }
  const GameObject* paddle = nullptr;
  int count = 0;
};

class PaddleAmongManyBallsTest : public PaddleTest {
 protected:
  static constexpr int kBalls = 300;
  static constexpr int kBallLayer = 8;
  void SetUp() override {
    Compose(kBalls);
    // As in the game, balls pass through each other.
    PhysicsWorld::In(_scene).IgnoreLayerCollision(kBallLayer, kBallLayer, true);
    _scene.VisitHierarchy([](GameObject& object) {
      if (object.GetComponent<Ball>() != nullptr) object.SetLayer(kBallLayer);
      return true;
    });
  }
};

// Hundreds of balls in a walled arena with a ceiling and, well below the paddle, a floor (the
// dead zone moved under it, so none is lost and some come back at the paddle from below), a
// third of them falling under gravity as thrown balls do. The paddle is swept back and forth at
// up to 30 units a second, with flicks that jump further than it is wide. After every step: no
// ball is inside the paddle or a wall or out of the arena, none is under the paddle that was
// above it the step before, and none keeps touching it step after step.
TEST_F(PaddleAmongManyBallsTest, SweptAndFlickedItNeverLetsABallThroughOrKeepsOneInside) {
  struct Box {
    Vec2 centre;
    Vec2 half;
  };
  const Box walls[] = {{{-4.1f, 0.f}, {0.1f, 6.f}},
                       {{4.1f, 0.f}, {0.1f, 6.f}},
                       {{0.f, 5.1f}, {4.2f, 0.1f}},
                       {{0.f, -5.6f}, {4.2f, 0.1f}}};
  for (const Box& box : walls) {
    GameObject& wall = _scene.CreateObject("Wall");
    wall.transform().SetPosition(box.centre);
    wall.AddComponent<BoxCollider2D>().SetSize(box.half * 2.f);
  }
  _scene.Find("DeadZone")->transform().SetPosition({0.f, -100.f, 0.f});

  std::vector<const Ball*> launched;
  std::vector<PaddleHits*> contacts;
  std::vector<float> heightBefore;
  for (int i = 0; i < kBalls; ++i) {
    const Vec3 at{-3.8f + 0.4f * static_cast<float>(i % 20), -2.9f + 0.5f * static_cast<float>(i / 20), 0.f};
    const float angle = 0.7f + 0.37f * static_cast<float>(i);
    Match().CreateBall(at, {std::cos(angle), std::sin(angle), 0.f}, 7.f, i % 3 == 0 ? 1.f : 0.f);
    const Ball& ball = _balls->BallInPlay(_balls->BallsInPlay() - 1);
    auto& hits = ball.gameObject().AddComponent<PaddleHits>();
    hits.paddle = &_paddle->gameObject();
    launched.push_back(&ball);
    contacts.push_back(&hits);
    heightBefore.push_back(at.y);
  }
  ASSERT_EQ(_balls->BallsInPlay(), kBalls);

  const Vec2 half{kPaddleWidth * 0.5f, kPaddleHeight * 0.5f};
  constexpr float kStep = 1.f / 60.f;
  constexpr int kSteps = 3000;
  const float flicks[] = {1.3f, 3.f, 6.f};
  std::vector<int> touchingFor(kBalls, 0);
  std::vector<int> seen(kBalls, 0);
  int inside = 0, through = 0, lost = 0, longestTouch = 0, strikes = 0, flickStrikes = 0;
  float x = 0.f;
  float heading = 1.f;
  for (int step = 0; step < kSteps; ++step) {
    const bool flick = step % 29 == 28;
    if (flick) {
      const float jump = flicks[(step / 29) % 3];
      x = std::clamp(x > 0.f ? x - jump : x + jump, -3.f, 3.f);
    } else {
      const float speed = 30.f * static_cast<float>(1 + (step / 40) % 5) / 5.f;
      x += heading * speed * kStep;
      if (std::fabs(x) >= 3.f) {
        x = std::clamp(x, -3.f, 3.f);
        heading = -heading;
      }
    }
    _paddle->UpdatePosition(x);
    Frames(1);

    const Vec2 box = _paddle->transform().position().xy();
    for (int i = 0; i < kBalls; ++i) {
      const Vec2 at = launched[i]->transform().position().xy();
      const bool inAWall = std::any_of(std::begin(walls), std::end(walls), [&](const Box& wall) {
        return Penetration(at, kBallRadius, wall.centre, wall.half) > kInside;
      });
      const bool inTheArena = std::fabs(at.x) < 4.f && at.y < 5.f && at.y > -5.5f;
      if (InsideThePaddle(at) || inAWall || !inTheArena) {
        if (inside++ == 0)
          ADD_FAILURE() << "step " << step << ": ball " << i
                        << " inside the paddle or a wall, or out of the arena, at " << at.x << ", " << at.y;
      }
      const bool under = at.y < box.y - half.y && std::fabs(at.x - box.x) < half.x;
      if (under && heightBefore[i] > box.y + half.y) {
        if (through++ == 0)
          ADD_FAILURE() << "step " << step << ": ball " << i << " went through to " << at.x << ", " << at.y;
      }
      heightBefore[i] = at.y;
      const int met = contacts[i]->count - seen[i];
      seen[i] = contacts[i]->count;
      strikes += met;
      if (flick) flickStrikes += met;
      touchingFor[i] = met > 0 ? touchingFor[i] + 1 : 0;
      longestTouch = std::max(longestTouch, touchingFor[i]);
    }
    lost += kBalls - _balls->BallsInPlay();
  }
  EXPECT_EQ(inside, 0);
  EXPECT_EQ(through, 0);
  EXPECT_EQ(lost, 0);
  // Carried along by the paddle's side, a ball may be met for a few steps running while it
  // climbs clear; one stuck against the paddle would be met step after step.
  EXPECT_LE(longestTouch, 4);
  // It did meet balls, in flicks too.
  EXPECT_GT(strikes, 500);
  EXPECT_GT(flickStrikes, 20);
}

}  // namespace
}  // namespace vellomar
