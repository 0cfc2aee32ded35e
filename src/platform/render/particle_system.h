#pragma once

#include <cstdint>

#include "framework/core/vec.h"
#include "platform/render/color.h"
#include "platform/render/sprite.h"
#include "platform/render/world_drawable.h"

namespace vellomar {

// A simple burst effect: each cycle of `main.duration` seconds starts with `burstCount`
// particles flying out from the object's position, fading over their lifetime. Runs on
// game time, so it stands still while the game is paused. Never allocates.
//
// A burst is only where and when it began and the seed of its randomness: every particle's
// direction, speed and lifetime follow from the seed, and its place from the game time since,
// whenever it is drawn or counted. So a playing effect costs nothing in a frame that does not
// draw it (thousands play at once when a grid breaks) and nothing per particle to keep.
class ParticleSystem final : public Cloneable<ParticleSystem, WorldDrawable> {
 public:
  struct MainModule {
    float duration = 0.5f;    // length of one cycle, seconds
    bool loop = false;        // read as the effect plays: a looping effect starts a burst each cycle
    bool playOnAwake = true;  // plays each time the object becomes active
    float startLifetime = 0.5f;
    float startSpeed = 4.f;  // world units per second
    float startSize = 0.25f;
    Color startColor = Color::White();
    float gravityModifier = 0.f;  // times the world's gravity of 9.81 downwards
  };

  MainModule main;
  int burstCount = 12;
  Sprite sprite;  // invalid: the atlas's "particle" sprite

  void OnEnable() override;
  void OnDisable() override;
  void Draw(const WorldDrawContext& context) const override;
  DrawStage drawStage() const override { return DrawStage::Effects; }

  // Starts a new cycle from the beginning, replacing particles still alive.
  void Play();
  // Stops emitting; particles alive fade out (Clear removes them at once).
  void Stop();
  void Clear();
  // From Play until the last cycle ended and its particles died.
  bool isPlaying() const;
  // Seconds into the current cycle.
  float time() const;
  int particleCount() const;

  // Moves the effect on by `seconds` of game time beyond the game's own clock.
  void Simulate(float seconds);

 private:
  struct Particle {
    Vec2 velocity;  // at its birth
    float lifetime = 0.f;
  };
  struct Burst {
    int cycle = 0;
    float age = 0.f;  // seconds since the burst began
  };

  // Game time since Play, with what Simulate added.
  float Age() const;
  // The burst the effect shows at `age`.
  Burst BurstAt(float age) const;
  bool EmittingAt(float age) const;
  // The seed of a cycle's burst, and its particles one after another from it.
  uint32_t SeedOf(int cycle) const;
  Particle NextParticle(uint32_t& random, Vec2& direction, Vec2 turn) const;
  // Calls `visit(particle)` for each particle of the burst still alive at its age.
  template <class Visit>
  void ForEachLiving(const Burst& burst, Visit&& visit) const;
  Vec2 OriginOf(const Burst& burst) const;

  bool _started = false;   // Play called, Clear not since
  bool _emitting = false;  // between Play and Stop
  int _stoppedCycle = 0;   // the last cycle of a looping effect once stopped
  float _stoppedTime = 0.f;
  double _playedAt = 0.0;  // game time of the Play
  float _simulated = 0.f;  // Simulate's seconds since then
  Vec2 _origin;            // where the first burst began
  uint32_t _seed = 0;
  uint32_t _random = 0x9E3779B9u;
};

}  // namespace vellomar
