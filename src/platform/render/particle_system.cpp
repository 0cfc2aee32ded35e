#include "platform/render/particle_system.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "platform/render/orthographic_projection.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_atlas.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace vellomar {

namespace {

constexpr float kGravity = 9.81f;
constexpr uint32_t kNonZero = 0x9E3779B9u;

// xorshift32: visual randomness of our own, so effects never draw from the game's seeded source
// and change what the game does.
uint32_t Next(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

float UnitRandom(uint32_t& state) {
  return static_cast<float>(Next(state) >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

void ParticleSystem::OnEnable() {
  WorldDrawable::OnEnable();
  if (main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  WorldDrawable::OnDisable();
  Clear();
}

void ParticleSystem::Play() {
  _started = true;
  _emitting = true;
  _playedAt = Time::time();
  _simulated = 0.f;
  _origin = transform().position().xy();
  // Bursts at different places differ, and a replay is the same everywhere.
  _random ^=
      std::bit_cast<uint32_t>(_origin.x) * 0x85EBCA6Bu ^ std::bit_cast<uint32_t>(_origin.y) * 0xC2B2AE35u;
  if (_random == 0) _random = kNonZero;
  _seed = Next(_random);
}

void ParticleSystem::Stop() {
  if (!_emitting) return;
  if (_started) {
    _stoppedCycle = BurstAt(Age()).cycle;
    _stoppedTime = time();
  }
  _emitting = false;
}

void ParticleSystem::Clear() {
  _started = false;
  _emitting = false;
  _stoppedCycle = 0;
  _stoppedTime = 0.f;
}

float ParticleSystem::Age() const {
  return std::max(0.f, static_cast<float>(Time::time() - _playedAt) + _simulated);
}

ParticleSystem::Burst ParticleSystem::BurstAt(float age) const {
  if (!main.loop || !(main.duration > 0.f)) return {0, age};
  const int cycle = _emitting ? static_cast<int>(std::floor(age / main.duration)) : _stoppedCycle;
  return {cycle, age - static_cast<float>(cycle) * main.duration};
}

bool ParticleSystem::EmittingAt(float age) const {
  if (!_started || !_emitting) return false;
  return (main.loop && main.duration > 0.f) || age < main.duration;
}

bool ParticleSystem::isPlaying() const {
  if (!_started) return false;
  const float age = Age();
  return EmittingAt(age) || particleCount() > 0;
}

float ParticleSystem::time() const {
  if (!_started) return 0.f;
  if (!_emitting) return _stoppedTime;
  const float age = Age();
  return main.loop && main.duration > 0.f ? BurstAt(age).age : std::min(age, main.duration);
}

int ParticleSystem::particleCount() const {
  if (!_started) return 0;
  int count = 0;
  ForEachLiving(BurstAt(Age()), [&count](const Particle&) { ++count; });
  return count;
}

void ParticleSystem::Simulate(float seconds) {
  if (!isPlaying() || !(seconds > 0.f)) return;
  _simulated += seconds;
}

uint32_t ParticleSystem::SeedOf(int cycle) const {
  const uint32_t seed = _seed ^ (static_cast<uint32_t>(cycle) * 0x27D4EB2Fu);
  return seed != 0 ? seed : kNonZero;
}

template <class Visit>
void ParticleSystem::ForEachLiving(const Burst& burst, Visit&& visit) const {
  const int count = std::max(burstCount, 0);
  if (count == 0) return;
  // A particle lives at most the start lifetime (its share of it is at most 1), so a burst that
  // old shows nothing: thousands of spent effects still playing out their cycle cost no more.
  if (main.startLifetime > 0.f && !(burst.age < main.startLifetime)) return;
  uint32_t random = SeedOf(burst.cycle);
  // Evenly spread around a turned start, each direction the last one turned by one step: two
  // sines and cosines a burst, however many particles.
  const float step = 2.f * std::numbers::pi_v<float> / static_cast<float>(count);
  const float start = UnitRandom(random) * step;
  const Vec2 turn{std::cos(step), std::sin(step)};
  Vec2 direction{std::cos(start), std::sin(start)};
  // Locals: a visit may call out (to the renderer), after which members would be read again.
  const float speed = main.startSpeed;
  const float lifetime = main.startLifetime;
  const float age = burst.age;
  for (int i = 0; i < count; ++i) {
    Particle particle;
    particle.velocity = direction * (speed * (0.5f + 0.5f * UnitRandom(random)));
    particle.lifetime = lifetime * (0.7f + 0.3f * UnitRandom(random));
    direction = {direction.x * turn.x - direction.y * turn.y, direction.x * turn.y + direction.y * turn.x};
    if (age < particle.lifetime) visit(particle);
  }
}

// The first burst starts where the effect was played; a looping effect's later ones where it is.
Vec2 ParticleSystem::OriginOf(const Burst& burst) const {
  return burst.cycle == 0 ? _origin : transform().position().xy();
}

void ParticleSystem::Draw(const WorldDrawContext& context) const {
  if (!_started) return;
  const Sprite& shape = sprite.valid() ? sprite : context.particle;
  if (!shape.valid()) return;
  // Copies the renderer cannot reach: read once, not again after every sprite handed over.
  const OrthographicProjection view = context.projection;
  const Sprite particleSprite = shape;
  const Color startColor = main.startColor;
  const float startSize = main.startSize;
  const float ppu = view.PixelsPerUnit();
  const Burst burst = BurstAt(Age());
  const Vec2 origin = OriginOf(burst);
  const float t = burst.age;
  const float fall = 0.5f * kGravity * main.gravityModifier * t * t;
  ForEachLiving(burst, [&](const Particle& particle) {
    const float left = 1.f - t / particle.lifetime;
    Color tint = startColor;
    tint.a *= left;
    const float size = startSize * (0.5f + 0.5f * left) * ppu;
    const Vec2 position{origin.x + particle.velocity.x * t, origin.y + particle.velocity.y * t - fall};
    context.renderer.DrawSprite(particleSprite, view.WorldToPixel(position), Vec2{size, size}, 0.f, tint);
  });
}

}  // namespace vellomar
