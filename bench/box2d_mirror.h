#pragma once

// Box2D 2.4 stepping the bodies of a game scene, the reference the match-frame benchmark times
// beside the whole frame: every active collider of the scene copied once (walls, blocks, paddle,
// balls, at their size, place and velocity), then stepped with the rules the frame keeps to —
// balls never meet balls, a block a ball touched is taken out after the step, the grid is laid
// out again when it runs low, a ball that fell to the dead zone comes back as a new one, the
// paddle follows the path the game's paddle took. Triggers (power-ups) are left out.
#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/core/vec.h"
#include "physics_scene.h"
#include "platform/scene/fwd.h"

namespace vellomar {

class Box2DMirror {
 public:
  // A new ball for one that was lost: where it starts and its velocity.
  using Spawn = BallSpawn;
  using Spawner = std::function<Spawn()>;

  Box2DMirror(const Scene& scene, float deadZoneY, Spawner spawner);
  // The bodies copied already (walls and indestructible blocks stay, blocks break).
  Box2DMirror(const SceneBodies& bodies, float deadZoneY, Spawner spawner);
  Box2DMirror(const Box2DMirror&) = delete;
  Box2DMirror& operator=(const Box2DMirror&) = delete;

  // One step of 1/60 s with the paddle moved to `paddleX` by the step's end.
  void Step(float paddleX);
  // What the frame does between two steps: the breakable blocks laid out again once fewer than
  // `relayShare` of them stand, and lost balls back in play.
  void BetweenSteps(float relayShare);

  int Balls() const { return static_cast<int>(_balls.size()); }
  // The blocks that break (indestructible ones are plain boxes).
  int Blocks() const { return static_cast<int>(_blocks.size()); }
  int StandingBlocks() const { return _standing; }
  int64_t BlocksBroken() const { return _broken; }
  int64_t Contacts() const { return _listener.begun; }

 private:
  // Notes the blocks balls touched, to take them out after the step (never inside it).
  class BreakListener final : public b2ContactListener {
   public:
    void BeginContact(b2Contact* contact) override;
    std::vector<b2Body*> hit;
    int64_t begun = 0;
  };

  b2World _world{b2Vec2(0.f, -9.81f)};
  BreakListener _listener;
  std::vector<b2Body*> _blocks;
  std::vector<b2Body*> _balls;
  b2Body* _paddle = nullptr;
  float _paddleY = 0.f;
  float _deadZoneY;
  Spawner _spawner;
  int _standing = 0;
  int64_t _broken = 0;
};

}  // namespace vellomar
