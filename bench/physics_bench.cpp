// One physics step of the match scene: balls that never touch each other, flying among a full
// 44 x 44 grid of blocks (blocks:1), among none (blocks:0), or through a grid with every other
// block broken (blocks:2, mid-level: balls among the blocks), in a walled portrait play area,
// 1/60 s per step.
// Box2D steps the same bodies with continuous collision on (bullets) in the same process; each
// of our runs reports its cost as a share of Box2D's for the same scene (`x_box2d`), the time per
// ball and step, and the share of a 60 Hz frame.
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
constexpr float kHalfWidth = kColumns * kBlock * 0.5f;
constexpr float kHalfHeight = 3.9f;  // portrait, about 9 by 16
constexpr float kBallRadius = 0.04f;
constexpr float kWall = 0.5f;
constexpr int kBallLayer = 8;

struct Box {
  float x, y, hx, hy;
};
struct Ball {
  float x, y, vx, vy;
};

struct SceneLayout {
  std::vector<Box> boxes;
  std::vector<Ball> balls;
};

enum Blocks { kNoBlocks = 0, kFullGrid = 1, kHalfGrid = 2 };

// Walls around the play area; the blocks fill its top square and the balls start below them,
// with speeds of 5 to 10 units per second in every direction. In the half grid a random half of
// the blocks is broken and the balls start anywhere clear of blocks, many among them.
SceneLayout MakeLayout(int balls, int blocks) {
  SceneLayout layout;
  layout.boxes.push_back({0.f, kHalfHeight + kWall, kHalfWidth + 2 * kWall, kWall});
  layout.boxes.push_back({0.f, -kHalfHeight - kWall, kHalfWidth + 2 * kWall, kWall});
  layout.boxes.push_back({-kHalfWidth - kWall, 0.f, kWall, kHalfHeight + 2 * kWall});
  layout.boxes.push_back({kHalfWidth + kWall, 0.f, kWall, kHalfHeight + 2 * kWall});
  const float gridBottom = kHalfHeight - kColumns * kBlock;
  std::mt19937 random(7);
  std::vector<bool> standing(kColumns * kColumns, blocks != kNoBlocks);
  if (blocks == kHalfGrid) {
    for (size_t cell = 0; cell < standing.size(); ++cell) standing[cell] = random() % 2 == 0;
  }
  for (int i = 0; i < kColumns; ++i) {
    for (int j = 0; j < kColumns; ++j) {
      if (!standing[i * kColumns + j]) continue;
      layout.boxes.push_back({-kHalfWidth + (i + 0.5f) * kBlock, gridBottom + (j + 0.5f) * kBlock,
                              kBlock * 0.5f, kBlock * 0.5f});
    }
  }
  std::uniform_real_distribution<float> x(-kHalfWidth + kBallRadius * 2, kHalfWidth - kBallRadius * 2);
  const float top = blocks == kHalfGrid ? kHalfHeight : gridBottom;
  std::uniform_real_distribution<float> y(-kHalfHeight + kBallRadius * 2, top - kBallRadius * 2);
  std::uniform_real_distribution<float> angle(0.f, 6.2831853f);
  std::uniform_real_distribution<float> speed(5.f, 10.f);
  auto clear = [&](float px, float py) {
    if (py < gridBottom - kBallRadius) return true;
    // Clear of every block: the cells its bounds touch are all broken.
    for (const float cx : {px - kBallRadius, px + kBallRadius}) {
      for (const float cy : {py - kBallRadius, py + kBallRadius}) {
        const int i = static_cast<int>((cx + kHalfWidth) / kBlock);
        const int j = static_cast<int>((cy - gridBottom) / kBlock);
        if (i >= 0 && i < kColumns && j >= 0 && j < kColumns && standing[i * kColumns + j]) return false;
      }
    }
    return true;
  };
  while (static_cast<int>(layout.balls.size()) < balls) {
    const float a = angle(random);
    const float s = speed(random);
    const float px = x(random);
    const float py = y(random);
    if (clear(px, py)) layout.balls.push_back({px, py, std::cos(a) * s, std::sin(a) * s});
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
}

void BM_Box2D(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  const int blocks = static_cast<int>(state.range(1));
  const SceneLayout layout = MakeLayout(balls, blocks);
  b2World world(b2Vec2(0.f, -9.81f));
  world.SetContinuousPhysics(true);
  for (const Box& box : layout.boxes) AddBox2DBox(world, {box.x, box.y}, {box.hx, box.hy});
  // Balls never touch balls: they collide with the boxes' category only.
  for (const Ball& ball : layout.balls)
    AddBox2DBall(world, {ball.x, ball.y}, {ball.vx, ball.vy}, kBallRadius, 0.f, 0x0001);
  world.Step(kStep, 8, 3);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) world.Step(kStep, 8, 3);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double perStep = seconds / static_cast<double>(state.iterations());
  Box2DSeconds()[{balls, blocks}] = perStep;
  Report(state, perStep, balls);
}

void BM_Ours(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  const int blocks = static_cast<int>(state.range(1));
  const SceneLayout layout = MakeLayout(balls, blocks);
  PhysicsSolver world;
  world.SetLayerCollision(kBallLayer, kBallLayer, false);
  for (const Box& box : layout.boxes) {
    BodyDef def;
    def.shape = ShapeKind::Box;
    def.position = {box.x, box.y};
    def.halfSize = {box.hx, box.hy};
    world.CreateBody(def);
  }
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
  world.Step(kStep);
  size_t contacts = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    world.Step(kStep);
    contacts += world.Contacts().size();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double perStep = seconds / static_cast<double>(state.iterations());
  Report(state, perStep, balls);
  state.counters["contacts_per_step"] =
      static_cast<double>(contacts) / static_cast<double>(state.iterations());
  const auto reference = Box2DSeconds().find({balls, blocks});
  if (reference != Box2DSeconds().end()) state.counters["x_box2d"] = perStep / reference->second;
}

// The same scene made of objects: balls with a Rigidbody2D and a CircleCollider2D under one
// parent, blocks with a BoxCollider2D under a panel; one fixed step of the scene's PhysicsWorld,
// reading the changed Transforms, stepping and writing the moved balls back.
void BM_OursWithObjects(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  const int blocks = static_cast<int>(state.range(1));
  const SceneLayout layout = MakeLayout(balls, blocks);
  Scene scene;
  PhysicsWorld& world = PhysicsWorld::In(scene);
  world.IgnoreLayerCollision(kBallLayer, kBallLayer, true);
  GameObject& panel = scene.CreateObject("Blocks");
  GameObject& ballRoot = scene.CreateObject("Balls");
  const auto material = std::make_shared<const PhysicsMaterial2D>(PhysicsMaterial2D{"Ball", 1.f, 0.f});
  for (const Box& box : layout.boxes) {
    GameObject& block = scene.CreateObject("Block", &panel.transform());
    block.transform().SetPosition({box.x, box.y, 0.f});
    block.AddComponent<BoxCollider2D>().SetSize({box.hx * 2.f, box.hy * 2.f});
  }
  for (const Ball& ball : layout.balls) {
    GameObject& object = scene.CreateObject("Ball", &ballRoot.transform());
    object.SetLayer(kBallLayer);
    object.transform().SetPosition({ball.x, ball.y, 0.f});
    auto& body = object.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0.f);
    body.SetVelocity({ball.vx, ball.vy});
    body.SetSharedMaterial(material);
    object.AddComponent<CircleCollider2D>().SetRadius(kBallRadius);
  }
  world.FixedStep(kStep);
  world.AfterFixedStep();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    world.FixedStep(kStep);
    world.AfterFixedStep();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double perStep = seconds / static_cast<double>(state.iterations());
  Report(state, perStep, balls);
  const auto reference = Box2DSeconds().find({balls, blocks});
  if (reference != Box2DSeconds().end()) state.counters["x_box2d"] = perStep / reference->second;
}

void Scenes(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"balls", "blocks"});
  for (const int blocks : {kFullGrid, kNoBlocks, kHalfGrid}) {
    for (const int balls : {1, 512, 1365, 4096}) benchmark->Args({balls, blocks});
  }
  benchmark->Unit(benchmark::kMicrosecond);
}

// Box2D first: each of our runs divides by the Box2D figure of the same scene.
BENCHMARK(BM_Box2D)->Apply(Scenes);
BENCHMARK(BM_Ours)->Apply(Scenes);
BENCHMARK(BM_OursWithObjects)->Apply(Scenes);

}  // namespace
}  // namespace vellomar
