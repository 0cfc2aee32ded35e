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
  const Vec2 origin = transform().position().xy();
  // Bursts at different places differ, and a replay is the same everywhere.
  _random ^=
      std::bit_cast<uint32_t>(origin.x) * 0x85EBCA6Bu ^ std::bit_cast<uint32_t>(origin.y) * 0xC2B2AE35u;
  if (_random == 0) _random = 0x9E3779B9u;
  _alive = count;
  for (int i = 0; i < count; ++i) {
    Particle& particle = _particles[static_cast<size_t>(i)];
    const float angle =
        (static_cast<float>(i) + NextRandom()) / static_cast<float>(count) * 2.f * std::numbers::pi_v<float>;
    const float speed = main.startSpeed * (0.5f + 0.5f * NextRandom());
    particle.position = origin;
    particle.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    particle.age = 0.f;
    particle.lifetime = main.startLifetime * (0.7f + 0.3f * NextRandom());
  }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float seconds) {
  if (!isPlaying() || seconds <= 0.f) return;
  const float fall = kGravity * main.gravityModifier * seconds;
  for (int i = 0; i < _alive;) {
    Particle& particle = _particles[static_cast<size_t>(i)];
    particle.age += seconds;
    if (particle.age >= particle.lifetime) {
      particle = _particles[static_cast<size_t>(--_alive)];
      continue;
    }
    particle.velocity.y -= fall;
    particle.position += particle.velocity * seconds;
    ++i;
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

void ParticleSystem::Draw(const WorldDrawContext& context) const {
  if (_alive == 0) return;
  const Sprite& shape = sprite.valid() ? sprite : context.particle;
  if (!shape.valid()) return;
  const float ppu = context.projection.PixelsPerUnit();
  for (int i = 0; i < _alive; ++i) {
    const Particle& particle = _particles[static_cast<size_t>(i)];
    const float left = 1.f - particle.age / particle.lifetime;
    Color tint = main.startColor;
    tint.a *= left;
    const float size = main.startSize * (0.5f + 0.5f * left) * ppu;
    context.renderer.DrawSprite(shape, context.projection.WorldToPixel(particle.position), Vec2{size, size},
                                0.f, tint);
  }
}

}  // namespace vellomar
