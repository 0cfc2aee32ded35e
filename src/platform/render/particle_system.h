#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/vec.h"
#include "platform/render/color.h"
#include "platform/render/sprite.h"
#include "platform/render/world_drawable.h"

namespace vellomar {

// A simple burst effect: each cycle of `main.duration` seconds starts with `burstCount`
// particles flying out from the object's position, fading over their lifetime. Runs on
// game time, so it stands still while the game is paused. No allocation while playing.
//
// The particles of a burst are born together, so they share one age: a particle keeps only its
// start velocity and lifetime, its place follows from the age when drawn, and a frame's update
// costs the same for one particle as for a thousand (thousands of effects play at once when a
// grid breaks).
class ParticleSystem final : public Cloneable<ParticleSystem, WorldDrawable> {
 public:
  struct MainModule {
    float duration = 0.5f;  // length of one cycle, seconds
    bool loop = false;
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
  void Update() override;
  void Draw(const WorldDrawContext& context) const override;

  // Starts a new cycle from the beginning, replacing particles still alive.
  void Play();
  // Stops emitting; particles alive fade out (Clear removes them at once).
  void Stop();
  void Clear();
  // From Play until the last cycle ended and its particles died.
  bool isPlaying() const { return _emitting || _alive > 0; }
  // Seconds into the current cycle.
  float time() const { return _time; }
  int particleCount() const { return _alive; }

  // Advances the effect by `seconds` of game time (Update does it with the frame's delta).
  void Simulate(float seconds);

 private:
  struct Particle {
    Vec2 velocity;  // at its birth
    float lifetime = 0.f;
  };
  void ReserveBurst();
  void EmitBurst();
  float NextRandom();
  // Where a particle of the current burst is now.
  Vec2 PositionOf(const Particle& particle) const;

  // The current burst, longest-lived first: the living are always the first `_alive`.
  std::vector<Particle> _particles;
  int _alive = 0;
  Vec2 _origin;           // where the current burst was born
  float _burstAge = 0.f;  // seconds since then
  // The age at which the next particle dies, so a frame in which none dies reads no particle.
  float _nextDeath = 0.f;
  float _time = 0.f;
  bool _emitting = false;
  uint32_t _random = 0x9E3779B9u;
};

}  // namespace vellomar
