// One physics step of the match scene, ours beside Box2D stepping the same bodies in the same
// process: balls that never touch each other in a walled portrait play area, 1/60 s per step.
//   scene:0  no blocks
//   scene:1  the full 44 x 44 grid of blocks with gaps beside and above it, through which balls
//            get in among the blocks, and a paddle dragged from wall to wall near the floor at up
//            to 16 units per second
//   scene:2  as scene:1, and every block a ball hits breaks (is taken out after the step)
// Balls have the match's radius (0.04) and speeds (5 to 12 units per second). Both engines are
// warmed to the same step and timed over the same steps (Box2D slows while contacts build up,
// so a window of its first steps would flatter it). Each of our runs reports its cost as a share
// of Box2D's for the same scene (`x_box2d`), the time per ball and step and the share of a 60 Hz
// frame.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_solver.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "support/box2d_reference.h"

namespace vellomar {
namespace {

constexpr float kStep = 1.f / 60.f;
constexpr int kColumns = 44;
constexpr float kBlock = 0.1f;  // a block's side; the grid is 4.4 units wide
constexpr float kGap = 0.3f;    // beside the grid and above it
constexpr float kHalfWidth = kColumns * kBlock * 0.5f + kGap;
constexpr float kHalfHeight = 3.9f;  // portrait, about 9 by 16
constexpr float kGridTop = kHalfHeight - kGap;
constexpr float kGridBottom = kGridTop - kColumns * kBlock;
constexpr float kBallRadius = 0.04f;
constexpr float kWall = 0.5f;
constexpr int kBallLayer = 8;
constexpr float kPaddleY = -3.3f;
constexpr float kPaddleHalfX = 0.3f;
constexpr float kPaddleHalfY = 0.05f;
// Dragged from wall to wall and back, at up to this many units per second.
constexpr float kPaddleSpeed = 16.f;
// The same window for both engines: the first steps warm up, the next ones are timed.
constexpr int kWarmSteps = 60;
constexpr int kTimedSteps = 60;

enum SceneKind { KNoBlocks = 0, KPaddle = 1, KBreaking = 2 };

struct Box {
  float x, y, hx, hy;
};
struct Ball {
  float x, y, vx, vy;
};

struct SceneLayout {
  std::vector<Box> walls;
  std::vector<Box> blocks;
  std::vector<Ball> balls;
};

// Where the paddle's centre is after a number of steps, the same for both engines.
float PaddleX(int step) {
  const float reach = kHalfWidth - kPaddleHalfX;
  return reach * std::sin(kPaddleSpeed * kStep * static_cast<float>(step) / reach);
}

SceneLayout MakeLayout(int balls, int scene) {
  SceneLayout layout;
  layout.walls.push_back({0.f, kHalfHeight + kWall, kHalfWidth + 2 * kWall, kWall});
  layout.walls.push_back({0.f, -kHalfHeight - kWall, kHalfWidth + 2 * kWall, kWall});
  layout.walls.push_back({-kHalfWidth - kWall, 0.f, kWall, kHalfHeight + 2 * kWall});
  layout.walls.push_back({kHalfWidth + kWall, 0.f, kWall, kHalfHeight + 2 * kWall});
  if (scene != KNoBlocks) {
    for (int i = 0; i < kColumns; ++i) {
      for (int j = 0; j < kColumns; ++j) {
        layout.blocks.push_back({-kColumns * kBlock * 0.5f + (i + 0.5f) * kBlock,
                                 kGridBottom + (j + 0.5f) * kBlock, kBlock * 0.5f, kBlock * 0.5f});
      }
    }
  }
  // Below the blocks and clear of the paddle's band.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-kHalfWidth + kBallRadius * 2, kHalfWidth - kBallRadius * 2);
  std::uniform_real_distribution<float> y(kPaddleY + 0.3f, kGridBottom - kBallRadius * 2);
  std::uniform_real_distribution<float> angle(0.f, 6.2831853f);
  std::uniform_real_distribution<float> speed(5.f, 12.f);
  while (static_cast<int>(layout.balls.size()) < balls) {
    const float a = angle(random);
    const float s = speed(random);
    layout.balls.push_back({x(random), y(random), std::cos(a) * s, std::sin(a) * s});
  }
  return layout;
}

// Box2D's cost per step of each scene, measured first, for the ratio of ours.
std::map<std::pair<int, int>, double>& Box2DSeconds() {
  static std::map<std::pair<int, int>, double> seconds;
  return seconds;
}

void Report(benchmark::State& state, double secondsPerStep, int balls) {
  state.counters["ns_per_ball"] = secondsPerStep * 1e9 / balls;
  state.counters["frame_pct"] = secondsPerStep / (1.0 / 60.0) * 100.0;
  const auto reference = Box2DSeconds().find({balls, static_cast<int>(state.range(1))});
  if (reference != Box2DSeconds().end()) state.counters["x_box2d"] = secondsPerStep / reference->second;
}

// Notes the blocks balls touched in a step, to break them after it (never inside the step).
class BreakListener final : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override {
    for (b2Body* body : {contact->GetFixtureA()->GetBody(), contact->GetFixtureB()->GetBody()}) {
      if (body->GetUserData().pointer != 0) hit.push_back(body);
    }
  }
  std::vector<b2Body*> hit;
};

void BM_Box2D(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  const int scene = static_cast<int>(state.range(1));
  const SceneLayout layout = MakeLayout(balls, scene);
  b2World world(b2Vec2(0.f, -9.81f));
  world.SetContinuousPhysics(true);
  BreakListener listener;
  if (scene == KBreaking) world.SetContactListener(&listener);
  for (const Box& box : layout.walls) AddBox2DBox(world, {box.x, box.y}, {box.hx, box.hy});
  for (const Box& box : layout.blocks) {
    b2Body* block = AddBox2DBox(world, {box.x, box.y}, {box.hx, box.hy});
    block->GetUserData().pointer = 1;
  }
  b2Body* paddle = nullptr;
  if (scene != KNoBlocks) {
    paddle = AddBox2DBox(world, {PaddleX(0), kPaddleY}, {kPaddleHalfX, kPaddleHalfY});
    paddle->SetType(b2_kinematicBody);
  }
  // Balls never touch balls: they collide with the boxes' category only.
  for (const Ball& ball : layout.balls)
    AddBox2DBall(world, {ball.x, ball.y}, {ball.vx, ball.vy}, kBallRadius, 0.f, 0x0001);
  int step = 0;
  size_t broken = 0;
  auto stepOnce = [&] {
    if (paddle != nullptr) paddle->SetLinearVelocity({(PaddleX(step + 1) - PaddleX(step)) / kStep, 0.f});
    world.Step(kStep, 8, 3);
    ++step;
    for (b2Body* block : listener.hit) {
      if (block->GetUserData().pointer == 0) continue;
      block->GetUserData().pointer = 0;
      world.DestroyBody(block);
      ++broken;
    }
    listener.hit.clear();
  };
  for (int i = 0; i < kWarmSteps; ++i) stepOnce();
  broken = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) stepOnce();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double perStep = seconds / static_cast<double>(state.iterations());
  Box2DSeconds()[{balls, scene}] = perStep;
  state.counters["broken_per_step"] = static_cast<double>(broken) / static_cast<double>(state.iterations());
  Report(state, perStep, balls);
}

void BM_Ours(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  const int scene = static_cast<int>(state.range(1));
  const SceneLayout layout = MakeLayout(balls, scene);
  PhysicsSolver world;
  world.SetLayerCollision(kBallLayer, kBallLayer, false);
  auto addBox = [&](const Box& box, BodyKind kind) {
    BodyDef def;
    def.kind = kind;
    def.shape = ShapeKind::Box;
    def.position = {box.x, box.y};
    def.halfSize = {box.hx, box.hy};
    return world.CreateBody(def);
  };
  for (const Box& box : layout.walls) addBox(box, BodyKind::Static);
  std::vector<bool> isBlock;
  for (const Box& box : layout.blocks) {
    const BodyId block = addBox(box, BodyKind::Static);
    isBlock.resize(block.index + 1, false);
    isBlock[block.index] = true;
  }
  BodyId paddle;
  if (scene != KNoBlocks)
    paddle = addBox({PaddleX(0), kPaddleY, kPaddleHalfX, kPaddleHalfY}, BodyKind::Kinematic);
  for (const Ball& ball : layout.balls) {
    BodyDef def;
    def.kind = BodyKind::Dynamic;
    def.shape = ShapeKind::Circle;
    def.position = {ball.x, ball.y};
    def.velocity = {ball.vx, ball.vy};
    def.radius = kBallRadius;
    def.gravityScale = 0.f;
    def.bounciness = 1.f;
    def.layer = kBallLayer;
    world.CreateBody(def);
  }
  int step = 0;
  size_t contacts = 0;
  size_t broken = 0;
  auto stepOnce = [&] {
    // The match moves its paddle by its position, once a frame.
    if (!paddle.IsNone()) world.SetPosition(paddle, {PaddleX(step + 1), kPaddleY});
    world.Step(kStep);
    ++step;
    contacts += world.Contacts().size();
    if (scene != KBreaking) return;
    for (const Contact& contact : world.Contacts()) {
      const BodyId block = contact.b;
      if (block.index < isBlock.size() && isBlock[block.index] && world.Enabled(block)) {
        world.SetEnabled(block, false);
        ++broken;
      }
    }
  };
  for (int i = 0; i < kWarmSteps; ++i) stepOnce();
  contacts = broken = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) stepOnce();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double perStep = seconds / static_cast<double>(state.iterations());
  state.counters["contacts_per_step"] =
      static_cast<double>(contacts) / static_cast<double>(state.iterations());
  state.counters["broken_per_step"] = static_cast<double>(broken) / static_cast<double>(state.iterations());
  Report(state, perStep, balls);
}

// A block that breaks when a ball hits it, as the match's do.
class Breakable final : public Cloneable<Breakable> {
 public:
  void OnCollisionEnter2D(const Collision2D&) override { gameObject().SetActive(false); }
};

// The same scene made of objects: balls with a Rigidbody2D and a CircleCollider2D under one
// parent, blocks with a BoxCollider2D under a panel, a kinematic paddle moved by its Transform;
// one fixed step of the scene's PhysicsWorld, reading the changed Transforms, stepping, writing
// the moved balls back and calling the blocks that were hit.
void BM_OursWithObjects(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  const int scene = static_cast<int>(state.range(1));
  const SceneLayout layout = MakeLayout(balls, scene);
  Scene world;
  PhysicsWorld& physics = PhysicsWorld::In(world);
  physics.IgnoreLayerCollision(kBallLayer, kBallLayer, true);
  GameObject& panel = world.CreateObject("Blocks");
  GameObject& ballRoot = world.CreateObject("Balls");
  const auto material = std::make_shared<const PhysicsMaterial2D>(PhysicsMaterial2D{"Ball", 1.f, 0.f});
  auto addBox = [&](const Box& box) -> GameObject& {
    GameObject& object = world.CreateObject("Block", &panel.transform());
    object.transform().SetPosition({box.x, box.y, 0.f});
    object.AddComponent<BoxCollider2D>().SetSize({box.hx * 2.f, box.hy * 2.f});
    return object;
  };
  for (const Box& box : layout.walls) addBox(box);
  for (const Box& box : layout.blocks) {
    GameObject& block = addBox(box);
    if (scene == KBreaking) block.AddComponent<Breakable>();
  }
  Transform* paddle = nullptr;
  if (scene != KNoBlocks) {
    GameObject& object = addBox({PaddleX(0), kPaddleY, kPaddleHalfX, kPaddleHalfY});
    object.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    paddle = &object.transform();
  }
  for (const Ball& ball : layout.balls) {
    GameObject& object = world.CreateObject("Ball", &ballRoot.transform());
    object.SetLayer(kBallLayer);
    object.transform().SetPosition({ball.x, ball.y, 0.f});
    auto& body = object.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0.f);
    body.SetVelocity({ball.vx, ball.vy});
    body.SetSharedMaterial(material);
    object.AddComponent<CircleCollider2D>().SetRadius(kBallRadius);
  }
  int step = 0;
  auto stepOnce = [&] {
    if (paddle != nullptr) paddle->SetPosition({PaddleX(step + 1), kPaddleY, 0.f});
    physics.FixedStep(kStep);
    physics.AfterFixedStep();
    ++step;
  };
  for (int i = 0; i < kWarmSteps; ++i) stepOnce();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) stepOnce();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  Report(state, seconds / static_cast<double>(state.iterations()), balls);
}

void Scenes(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"balls", "scene"});
  for (const int scene : {KNoBlocks, KPaddle, KBreaking}) {
    for (const int balls : {1, 512, 1365, 4096}) benchmark->Args({balls, scene});
  }
  benchmark->Unit(benchmark::kMicrosecond)->Iterations(kTimedSteps);
}

// Box2D first: each of our runs divides by the Box2D figure of the same scene.
BENCHMARK(BM_Box2D)->Apply(Scenes);
BENCHMARK(BM_Ours)->Apply(Scenes);
BENCHMARK(BM_OursWithObjects)->Apply(Scenes);

}  // namespace
}  // namespace vellomar
