#include "platform/render/particle_system.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "platform/render/generated_sprites.h"
#include "platform/render/orthographic_projection.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_atlas.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace vellomar {

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::OnEnable() {
  WorldDrawable::OnEnable();
  // Room for a burst as soon as the effect is in play, so a pooled effect warmed without
  // playing does not allocate the first time it plays.
  ReserveBurst();
  if (main.playOnAwake) Play();
}

void ParticleSystem::ReserveBurst() {
  const auto count = static_cast<size_t>(std::max(burstCount, 0));
  if (_particles.size() < count) _particles.resize(count);
}

void ParticleSystem::OnDisable() {
  WorldDrawable::OnDisable();
  Clear();
}

void ParticleSystem::Play() {
  _time = 0.f;
  _emitting = true;
  _alive = 0;
  EmitBurst();
}

void ParticleSystem::Stop() { _emitting = false; }

void ParticleSystem::Clear() {
  _emitting = false;
  _alive = 0;
  _time = 0.f;
}

float ParticleSystem::NextRandom() {
  // xorshift32: visual randomness of our own, so effects never draw from the game's seeded
  // source and change what the game does.
  _random ^= _random << 13;
  _random ^= _random >> 17;
  _random ^= _random << 5;
  return static_cast<float>(_random >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::EmitBurst() {
  const int count = std::max(burstCount, 0);
  ReserveBurst();
  _origin = transform().position().xy();
  _burstAge = 0.f;
  // Bursts at different places differ, and a replay is the same everywhere.
  _random ^=
      std::bit_cast<uint32_t>(_origin.x) * 0x85EBCA6Bu ^ std::bit_cast<uint32_t>(_origin.y) * 0xC2B2AE35u;
  if (_random == 0) _random = 0x9E3779B9u;
  _alive = count;
  // Evenly spread around a turned start, each direction the last one turned by one step: two
  // sines and cosines a burst, however many particles.
  const float step = 2.f * std::numbers::pi_v<float> / static_cast<float>(std::max(count, 1));
  const float start = NextRandom() * step;
  const Vec2 turn{std::cos(step), std::sin(step)};
  Vec2 direction{std::cos(start), std::sin(start)};
  for (int i = 0; i < count; ++i) {
    const float speed = main.startSpeed * (0.5f + 0.5f * NextRandom());
    Particle particle;
    particle.velocity = direction * speed;
    direction = {direction.x * turn.x - direction.y * turn.y, direction.x * turn.y + direction.y * turn.x};
    particle.lifetime = main.startLifetime * (0.7f + 0.3f * NextRandom());
    // Kept longest-lived first, so the ones that die are always at the end.
    int at = i;
    for (; at > 0 && _particles[static_cast<size_t>(at - 1)].lifetime < particle.lifetime; --at)
      _particles[static_cast<size_t>(at)] = _particles[static_cast<size_t>(at - 1)];
    _particles[static_cast<size_t>(at)] = particle;
  }
  if (count > 0) _nextDeath = _particles[static_cast<size_t>(count - 1)].lifetime;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float seconds) {
  if (!isPlaying() || seconds <= 0.f) return;
  _burstAge += seconds;
  if (_alive > 0 && _burstAge >= _nextDeath) {
    while (_alive > 0 && _particles[static_cast<size_t>(_alive - 1)].lifetime <= _burstAge) --_alive;
    if (_alive > 0) _nextDeath = _particles[static_cast<size_t>(_alive - 1)].lifetime;
  }
  if (!_emitting) return;
  _time += seconds;
  if (_time < main.duration) return;
  if (main.loop && main.duration > 0.f) {
    _time = std::fmod(_time, main.duration);
    EmitBurst();
  } else {
    _time = main.duration;
    _emitting = false;
  }
}

Vec2 ParticleSystem::PositionOf(const Particle& particle) const {
  const float t = _burstAge;
  const float fall = 0.5f * kGravity * main.gravityModifier * t * t;
  return {_origin.x + particle.velocity.x * t, _origin.y + particle.velocity.y * t - fall};
}

void ParticleSystem::Draw(const WorldDrawContext& context) const {
  if (_alive == 0) return;
  const Sprite shape = sprite.valid() ? sprite : context.atlas.Find(GeneratedSprites::kParticle);
  if (!shape.valid()) return;
  const float ppu = context.projection.PixelsPerUnit();
  for (int i = 0; i < _alive; ++i) {
    const Particle& particle = _particles[static_cast<size_t>(i)];
    const float left = 1.f - _burstAge / particle.lifetime;
    Color tint = main.startColor;
    tint.a *= left;
    const float size = main.startSize * (0.5f + 0.5f * left) * ppu;
    context.renderer.DrawSprite(shape, context.projection.WorldToPixel(PositionOf(particle)),
                                Vec2{size, size}, 0.f, tint);
  }
}

}  // namespace vellomar
