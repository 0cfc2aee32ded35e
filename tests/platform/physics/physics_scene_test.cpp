// The physics world as the game meets it: components on scene objects, stepped by the frame loop.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/log.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace vellomar {
namespace {

// Outlives the callback: colliders and object are kept by address, the vectors as copies. The
// pointers hold as long as the scene's objects do.
struct Hit {
  Collider2D* collider;
  Collider2D* otherCollider;
  GameObject* gameObject;
  Vec2 normal;
  Vec2 relativeVelocity;
  Vec2 ownPosition;  // where the receiver was when told
};

// Notes every physics callback of its object; may deactivate the object on the first one.
class Recorder : public Cloneable<Recorder> {
 public:
  // Stores the hit before deactivating the object, so the report that makes it leave is still
  // counted. The position is read during the call, which shows whether the body had finished its
  // step by then.
  void OnCollisionEnter2D(const Collision2D& collision) override {
    hits.push_back({&collision.collider(), &collision.otherCollider(), &collision.gameObject(),
                    collision.GetContact(0).normal, collision.relativeVelocity(),
                    transform().position().xy()});
    if (deactivateOnHit) gameObject().SetActive(false);
  }
  void OnTriggerEnter2D(Collider2D& other) override { triggers.push_back(&other); }

  std::vector<Hit> hits;
  std::vector<Collider2D*> triggers;
  bool deactivateOnHit = false;
};

class PhysicsSceneTest : public ::testing::Test {
 protected:
  // Time is static and outlives a test, and the gravity test leaves the time scale at zero.
  // Without the reset, a test run after it would find its bodies held still.
  void SetUp() override { Time::Reset(); }

  // `size` is the full width and height, so {0.2, 0.2} puts the faces 0.1 from `at`. Without a
  // Rigidbody2D the block is a fixed obstacle.
  GameObject& Block(Vec2 at, Vec2 size, std::string name = "Block") {
    GameObject& block = _scene.CreateObject(std::move(name));
    block.transform().SetPosition(at);
    block.AddComponent<BoxCollider2D>().SetSize(size);
    block.AddComponent<Recorder>();
    return block;
  }
  // With gravity scale zero the ball flies straight, so tests can work out its place: a frame is a
  // 60th of a second, and at 6 units per second it covers 0.1 per frame.
  GameObject& Ball(Vec2 at, Vec2 velocity, float radius = 0.05f) {
    GameObject& ball = _scene.CreateObject("Ball");
    ball.transform().SetPosition(at);
    auto& body = ball.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0.f);
    body.SetVelocity(velocity);
    body.SetSharedMaterial(_bouncy);
    ball.AddComponent<CircleCollider2D>().SetRadius(radius);
    ball.AddComponent<Recorder>();
    return ball;
  }
  // Both helpers dereference GetComponent's result without a check, so the object must carry the
  // component; a plain Block has no Rigidbody2D for Body().
  static Recorder& Of(GameObject& object) { return *object.GetComponent<Recorder>(); }
  static Rigidbody2D& Body(GameObject& object) { return *object.GetComponent<Rigidbody2D>(); }

  std::shared_ptr<const PhysicsMaterial2D> _bouncy =
      std::make_shared<const PhysicsMaterial2D>(PhysicsMaterial2D{"Ball", 1.f, 0.f});
  Scene _scene;
  // Built from _scene and so declared after it: members are destroyed in reverse order, so the
  // loop is gone before its scene.
  FrameLoop _loop{_scene};
};

TEST_F(PhysicsSceneTest, BothObjectsHearOfTheContactOnceAfterTheStep) {
  GameObject& block = Block({0.f, 0.f}, {0.2f, 0.2f});
  // The ball touches when its centre is at -0.15 (face at -0.1, radius 0.05), two and a half
  // frames from its start. In the third frame it goes the other half back, to -0.2.
  GameObject& ball = Ball({-0.4f, 0.f}, {6.f, 0.f});
  _loop.RunFrames(10);

  ASSERT_EQ(Of(ball).hits.size(), 1u);
  ASSERT_EQ(Of(block).hits.size(), 1u);
  const Hit& toBall = Of(ball).hits[0];
  const Hit& toBlock = Of(block).hits[0];
  EXPECT_EQ(toBall.collider, block.GetComponent<BoxCollider2D>());
  EXPECT_EQ(toBall.otherCollider, ball.GetComponent<CircleCollider2D>());
  EXPECT_EQ(toBall.gameObject, &block);
  EXPECT_EQ(toBlock.collider, ball.GetComponent<CircleCollider2D>());
  EXPECT_EQ(toBlock.gameObject, &ball);
  // The normal points from the other collider towards the receiver, so the two reports carry
  // opposite ones. The relative velocity is receiver minus other from before the bounce.
  EXPECT_EQ(toBall.normal, (Vec2{-1.f, 0.f}));
  EXPECT_EQ(toBlock.normal, (Vec2{1.f, 0.f}));
  EXPECT_EQ(toBall.relativeVelocity, (Vec2{6.f, 0.f}));
  EXPECT_EQ(toBlock.relativeVelocity, (Vec2{-6.f, 0.f}));
  // Told after the step: the ball touched the face at -0.15 and has already gone back the rest
  // of that step's way.
  EXPECT_NEAR(toBall.ownPosition.x, -0.2f, 1e-3f);
  EXPECT_LT(Body(ball).velocity().x, 0.f);
}

TEST_F(PhysicsSceneTest, TransformFollowsTheBodyAndTheBodyFollowsTheTransform) {
  Block({1.f, 0.f}, {0.2f, 2.f});
  GameObject& ball = Ball({0.f, 0.f}, {3.f, 0.f});
  _loop.RunFrames(6);
  EXPECT_NEAR(ball.transform().position().x, 0.3f, 1e-4f);
  EXPECT_EQ(ball.GetComponent<CircleCollider2D>()->worldCenter(), ball.transform().position().xy());

  // Placed by the game (a pooled ball put into play): the body starts from there.
  ball.transform().SetPosition({-2.f, 0.5f, 0.f});
  // The new position is taken over but the velocity stays, so this one frame moves the ball by
  // 0.05, from -2 to -1.95.
  _loop.RunFrames(1);
  EXPECT_NEAR(ball.transform().position().x, -1.95f, 1e-4f);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 1e-6f);
}

TEST_F(PhysicsSceneTest, FullyBouncyBallKeepsItsSpeedAmongWalls) {
  // The inner faces are 1.75 and 2.75 from the centre, and the blocks overlap at the corners. That
  // leaves the ball's centre 3.4 by 5.4 to move in: about 82 bounces off the sides and 32 off top
  // and bottom in 40 seconds, hence the bound of 100.
  Block({0.f, 3.f}, {5.f, 0.5f});
  Block({0.f, -3.f}, {5.f, 0.5f});
  Block({-2.f, 0.f}, {0.5f, 6.5f});
  Block({2.f, 0.f}, {0.5f, 6.5f});
  GameObject& ball = Ball({0.2f, 0.1f}, {7.f, 4.3f});
  _loop.RunFrames(2400);
  EXPECT_GT(Of(ball).hits.size(), 100u);
  EXPECT_NEAR(Body(ball).velocity().Length(), Vec2(7.f, 4.3f).Length(), 0.01f * Vec2(7.f, 4.3f).Length());
  EXPECT_LT(std::fabs(ball.transform().position().x), 1.75f);
  EXPECT_LT(std::fabs(ball.transform().position().y), 2.75f);
}

TEST_F(PhysicsSceneTest, TriggerTellsBothObjectsAndDoesNotDeflect) {
  GameObject& paddle = Block({0.f, -1.f}, {1.f, 0.2f}, "Paddle");
  GameObject& powerUp = _scene.CreateObject("PowerUp");
  auto& body = powerUp.AddComponent<Rigidbody2D>();
  body.SetGravityScale(0.f);
  body.SetVelocity({0.f, -2.f});
  powerUp.AddComponent<BoxCollider2D>().SetIsTrigger(true);
  powerUp.GetComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
  powerUp.AddComponent<Recorder>();
  // In one second the power-up falls from the origin to -2, overlapping the paddle between -0.8
  // and -1.2, about 12 frames. One report for all of them: staying inside is not a new entry.
  _loop.RunFrames(60);
  ASSERT_EQ(Of(powerUp).triggers.size(), 1u);
  EXPECT_EQ(Of(powerUp).triggers[0], paddle.GetComponent<BoxCollider2D>());
  ASSERT_EQ(Of(paddle).triggers.size(), 1u);
  EXPECT_EQ(Of(paddle).triggers[0], powerUp.GetComponent<BoxCollider2D>());
  // The paddle's own collider is not a trigger, yet the pair goes to OnTriggerEnter2D on both
  // sides: one trigger in the pair is enough.
  EXPECT_TRUE(Of(paddle).hits.empty());
  EXPECT_EQ(body.velocity(), (Vec2{0.f, -2.f}));
  EXPECT_LT(powerUp.transform().position().y, -1.5f);
}

TEST_F(PhysicsSceneTest, BallPassesThroughAFallingTriggerAndBothHearOfIt) {
  GameObject& powerUp = _scene.CreateObject("PowerUp");
  auto& body = powerUp.AddComponent<Rigidbody2D>();
  body.SetGravityScale(0.f);
  body.SetVelocity({0.f, -0.5f});
  auto& trigger = powerUp.AddComponent<BoxCollider2D>();
  trigger.SetIsTrigger(true);
  trigger.SetSize({0.2f, 0.2f});
  powerUp.AddComponent<Recorder>();
  GameObject& ball = Ball({-1.f, 0.f}, {8.f, 0.f});
  _loop.RunFrames(20);
  ASSERT_EQ(Of(ball).triggers.size(), 1u);
  EXPECT_EQ(Of(ball).triggers[0], &trigger);
  ASSERT_EQ(Of(powerUp).triggers.size(), 1u);
  EXPECT_EQ(Of(powerUp).triggers[0], ball.GetComponent<CircleCollider2D>());
  EXPECT_TRUE(Of(ball).hits.empty());
  EXPECT_EQ(Body(ball).velocity(), (Vec2{8.f, 0.f}));
  EXPECT_EQ(body.velocity(), (Vec2{0.f, -0.5f}));
}

TEST_F(PhysicsSceneTest, OnlyTheFirstColliderOfARigidbodyTakesPart) {
  LogCapture log;
  GameObject& ball = Ball({0.f, 0.f}, {3.f, 0.f});
  auto& extra = ball.AddComponent<BoxCollider2D>();
  extra.SetSize({0.1f, 0.1f});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "more than one collider"));
  EXPECT_EQ(extra.attachedRigidbody(), &Body(ball));
  _loop.RunFrames(30);
  EXPECT_NEAR(ball.transform().position().x, 1.5f, 1e-4f);
  EXPECT_EQ(Body(ball).velocity(), (Vec2{3.f, 0.f}));
  // Near the edge the box's corner would stand above the circle: nothing is there.
  EXPECT_FALSE(Physics2D::Raycast({1.545f, 1.f}, {0.f, -1.f}, 0.96f));

  // Without the circle, the box takes over, where the object is now and with its motion.
  ball.GetComponent<CircleCollider2D>()->SetEnabled(false);
  // The ray ends at y 0.04. At x 1.545 the circle around 1.5 reaches up to about 0.022 and the box
  // to 0.05, so the same ray misses the one and meets the other, which tells which shape is in the
  // world.
  const RaycastHit2D hit = Physics2D::Raycast({1.545f, 1.f}, {0.f, -1.f}, 0.96f);
  EXPECT_EQ(hit.collider, &extra);
  EXPECT_NEAR(hit.point.y, 0.05f, 1e-5f);
  _loop.RunFrames(30);
  EXPECT_NEAR(ball.transform().position().x, 3.f, 1e-4f);
}

TEST_F(PhysicsSceneTest, DeactivatedObjectStopsCollidingAtOnce) {
  GameObject& block = Block({0.f, 0.f}, {0.2f, 0.2f});
  GameObject& ball = Ball({-0.5f, 0.f}, {6.f, 0.f});
  _loop.RunFrames(1);
  block.SetActive(false);
  // No frame has run since SetActive, so the query must see the change at once. The ray at y 0.08
  // would cross the block, which reaches to 0.1, and passes above the ball, which reaches to 0.05.
  EXPECT_FALSE(Physics2D::Raycast({-1.f, 0.08f}, {1.f, 0.f}));
  _loop.RunFrames(20);
  EXPECT_TRUE(Of(ball).hits.empty());
  EXPECT_GT(ball.transform().position().x, 0.5f);

  block.SetActive(true);
  const RaycastHit2D hit = Physics2D::Raycast({-1.f, 0.08f}, {1.f, 0.f});
  EXPECT_EQ(hit.collider, block.GetComponent<BoxCollider2D>());
}

TEST_F(PhysicsSceneTest, ObjectDeactivatedDuringTheCallbacksHearsNoMore) {
  // Two balls hit one block in the same step; the block leaves at the first report.
  GameObject& block = Block({0.f, 0.f}, {0.2f, 0.2f});
  Of(block).deactivateOnHit = true;
  GameObject& left = Ball({-0.3f, 0.f}, {6.f, 0.f});
  // Both balls have 0.15 to go at 0.1 per frame, so both touch in the second step, before a
  // callback could take the block out.
  GameObject& right = Ball({0.3f, 0.f}, {-6.f, 0.f});
  _loop.RunFrames(3);
  EXPECT_EQ(Of(block).hits.size(), 1u);
  EXPECT_EQ(Of(left).hits.size(), 1u);
  // One of the two contacts is reported when the block is already inactive; the block is skipped,
  // but the ball in that pair must still hear of it.
  EXPECT_EQ(Of(right).hits.size(), 1u);
  EXPECT_FALSE(block.activeSelf());
}

TEST_F(PhysicsSceneTest, BallsDoNotCollideWithBallsOnAnIgnoredLayer) {
  constexpr int kBallLayer = 8;
  Physics2D::IgnoreLayerCollision(kBallLayer, kBallLayer);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kBallLayer, kBallLayer));
  GameObject& a = Ball({-0.5f, 0.f}, {3.f, 0.f});
  GameObject& b = Ball({0.5f, 0.f}, {-3.f, 0.f});
  a.SetLayer(kBallLayer);
  b.SetLayer(kBallLayer);
  a.SetActive(false);  // the layer is read when the collider comes into the world
  a.SetActive(true);
  b.SetActive(false);
  b.SetActive(true);
  _loop.RunFrames(30);
  EXPECT_TRUE(Of(a).hits.empty());
  EXPECT_GT(a.transform().position().x, 0.5f);

  // Unlike an object's layer, the matrix takes effect on colliders already in the world: nothing
  // is reactivated here. The balls are now 1 unit out on swapped sides, so with reversed
  // velocities they meet after 19 frames.
  Physics2D::IgnoreLayerCollision(kBallLayer, kBallLayer, false);
  Body(a).SetVelocity({-3.f, 0.f});
  Body(b).SetVelocity({3.f, 0.f});
  _loop.RunFrames(30);
  EXPECT_EQ(Of(a).hits.size(), 1u);
  EXPECT_EQ(Of(b).hits.size(), 1u);
}

TEST_F(PhysicsSceneTest, LayerNumbersOutsideTheMatrixAreRefused) {
  LogCapture log;
  // 32 is one past the last layer, and the refused call must leave the matrix as it was.
  Physics2D::IgnoreLayerCollision(3, 32);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "layers must be 0 to 31"));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 4));
}

TEST_F(PhysicsSceneTest, RaycastMeetsTheFirstColliderOnItsLayers) {
  GameObject& near = Block({0.f, 1.f}, {1.f, 0.2f}, "Near");
  GameObject& far = Block({0.f, 2.f}, {1.f, 0.2f}, "Far");
  near.SetLayer(Physics2D::kIgnoreRaycastLayer);
  // Switched off and on so that the world takes up the layer just set. Raycast's default mask
  // leaves this layer out, so the ray goes through `near` to the lower face of `far` at 1.9.
  near.SetActive(false);
  near.SetActive(true);
  RaycastHit2D hit = Physics2D::Raycast({0.2f, 0.f}, {0.f, 1.f});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, far.GetComponent<BoxCollider2D>());
  EXPECT_EQ(hit.transform(), &far.transform());
  EXPECT_NEAR(hit.point.y, 1.9f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 0.2f, 1e-6f);
  EXPECT_EQ(hit.normal, (Vec2{0.f, -1.f}));
  EXPECT_NEAR(hit.distance, 1.9f, 1e-4f);

  hit = Physics2D::Raycast({0.2f, 0.f}, {0.f, 1.f}, 10.f, Physics2D::kAllLayers);
  EXPECT_EQ(hit.collider, near.GetComponent<BoxCollider2D>());
  EXPECT_FALSE(Physics2D::Raycast({0.2f, 0.f}, {0.f, 1.f}, 0.5f, Physics2D::kAllLayers));

  // Moved by the game since the last step: met where it is now.
  far.transform().SetPosition({5.f, 2.f, 0.f});
  EXPECT_FALSE(Physics2D::Raycast({0.2f, 0.f}, {0.f, 1.f}));
}

TEST_F(PhysicsSceneTest, TurnedBoxIsRefusedWithALogLineAndTurnedBallStillBounces) {
  LogCapture log;
  GameObject& block = Block({0.f, 0.f}, {0.2f, 0.2f}, "Tilted");
  block.transform().SetRotation(30.f);
  GameObject& ball = Ball({-0.5f, 0.f}, {6.f, 0.f});
  ball.transform().SetRotation(45.f);
  _loop.RunFrames(20);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Tilted\" is turned by 30"));
  EXPECT_TRUE(Of(ball).hits.empty());

  // Back on its axes (or half a turn round) it collides again.
  block.transform().SetRotation(180.f);
  // Starts from 1.5, where the ball ended after passing the tilted block, and reaches the
  // right-hand face within 14 frames. A half turn maps the box onto itself.
  Body(ball).SetVelocity({-6.f, 0.f});
  _loop.RunFrames(20);
  EXPECT_EQ(Of(ball).hits.size(), 1u);
}

TEST_F(PhysicsSceneTest, CollidersTakeTheLossyScaleAndOffset) {
  // No frame is run in this test: the rays must see scale, offset and position without one.
  GameObject& panel = _scene.CreateObject("Panel");
  panel.transform().SetLocalScale({2.f, 0.5f, 1.f});
  GameObject& block = _scene.CreateObject("Block", &panel.transform());
  block.transform().SetLocalPosition({1.f, 0.f, 0.f});  // world x 2
  auto& box = block.AddComponent<BoxCollider2D>();
  box.SetSize({0.5f, 2.f});     // world 1 x 1
  box.SetOffset({0.25f, 0.f});  // world 0.5 to the right: the box spans x 2 to 3
  RaycastHit2D hit = Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.x, 2.f, 1e-5f);
  hit = Physics2D::Raycast({2.5f, 3.f}, {0.f, -1.f});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-5f);

  // The panel grows (a re-laid canvas): the box grows with it.
  panel.transform().SetLocalScale({2.f, 1.f, 1.f});
  hit = Physics2D::Raycast({2.5f, 3.f}, {0.f, -1.f});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, 1.f, 1e-5f);
}

TEST_F(PhysicsSceneTest, ClonedBallsMoveOnTheirOwn) {
  GameObject& wall = Block({1.f, 0.f}, {0.2f, 4.f}, "Wall");
  GameObject& original = Ball({0.f, 0.f}, {2.f, 0.f});
  original.SetActive(false);  // a pool's template stays out of play
  // The copies take over the inactive state and the velocity, so they can be placed before they
  // enter the world. What `second` is given later must not reach `first` or the template.
  GameObject& first = _scene.Instantiate(original);
  GameObject& second = _scene.Instantiate(original);
  second.transform().SetPosition({0.f, 0.5f, 0.f});
  first.SetActive(true);
  second.SetActive(true);
  Body(second).SetVelocity({-2.f, 0.f});
  _loop.RunFrames(30);
  // Touched the wall at 0.85 after 0.425 s, then came back for the rest of the half second.
  EXPECT_NEAR(first.transform().position().x, 0.7f, 1e-3f);
  EXPECT_EQ(Of(first).hits.size(), 1u);
  EXPECT_NEAR(second.transform().position().x, -1.f, 1e-3f);
  EXPECT_EQ(original.transform().position().x, 0.f);
  EXPECT_EQ(Of(wall).hits.size(), 1u);
  EXPECT_EQ(Body(first).gravityScale(), 0.f);
  EXPECT_EQ(first.GetComponent<CircleCollider2D>()->radius(), 0.05f);
}

TEST_F(PhysicsSceneTest, GravityArcsADynamicBodyAndTimeScaleZeroHoldsIt) {
  GameObject& stone = _scene.CreateObject("Stone");
  // The body keeps its default gravity scale here. Over one second a pull of -2 adds -2 to the
  // vertical velocity, while the sideways speed of 1 carries the stone 1 unit.
  stone.AddComponent<Rigidbody2D>().SetVelocity({1.f, 0.f});
  stone.AddComponent<CircleCollider2D>();
  Physics2D::SetGravity({0.f, -2.f});
  EXPECT_EQ(Physics2D::gravity(), (Vec2{0.f, -2.f}));
  _loop.RunFrames(60);
  EXPECT_NEAR(Body(stone).velocity().y, -2.f, 1e-4f);
  EXPECT_NEAR(stone.transform().position().x, 1.f, 1e-4f);
  const Vec3 before = stone.transform().position();
  Time::SetTimeScale(0.f);
  _loop.RunFrames(10);
  EXPECT_EQ(stone.transform().position(), before);
}

TEST_F(PhysicsSceneTest, KinematicPaddleMovedUnderABallSendsItUp) {
  GameObject& paddle = Block({0.f, -2.f}, {1.f, 0.2f}, "Paddle");
  paddle.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  GameObject& ball = Ball({0.1f, 0.f}, {0.f, -1.f}, 0.1f);
  _loop.RunFrames(1);
  // The paddle is 0.2 high, so 0.1 below the ball's centre its top face runs through that centre.
  // The next step must lift the ball by its radius, to 0.2 above the paddle's centre.
  paddle.transform().SetPosition({0.f, ball.transform().position().y - 0.1f, 0.f});
  _loop.RunFrames(1);
  ASSERT_EQ(Of(ball).hits.size(), 1u);
  EXPECT_EQ(Of(ball).hits[0].gameObject, &paddle);
  EXPECT_GT(Body(ball).velocity().y, 0.f);
  EXPECT_GT(ball.transform().position().y, paddle.transform().position().y + 0.2f);
}

TEST_F(PhysicsSceneTest, RigidbodyWithoutAColliderStillMoves) {
  GameObject& mover = _scene.CreateObject("Mover");
  auto& body = mover.AddComponent<Rigidbody2D>();
  // Gravity does not act on a kinematic body, so the velocity stays exactly as set and 30 frames
  // at 3 units per second give 1.5.
  body.SetBodyType(RigidbodyType2D::Kinematic);
  body.SetVelocity({0.f, 3.f});
  _loop.RunFrames(30);
  EXPECT_NEAR(mover.transform().position().y, 1.5f, 1e-4f);
  // Given a collider it goes on with the same motion, now with a shape.
  mover.AddComponent<CircleCollider2D>();
  _loop.RunFrames(30);
  EXPECT_NEAR(mover.transform().position().y, 3.f, 1e-4f);
  EXPECT_EQ(body.velocity(), (Vec2{0.f, 3.f}));
}

}  // namespace
}  // namespace vellomar
