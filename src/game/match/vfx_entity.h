#pragma once

#include "platform/scene/component.h"

namespace vellomar {

class ParticleSystem;
class VFXPool;

// A pooled particle effect that goes back to its pool by itself once its particle effect has
// run its main duration, on game time (it stands still while the game is paused). The one who
// takes it from the pool places it and sets Pool; the count starts in the frame it is taken. A
// particle effect that does not play on waking (best, since it wakes before it is placed) is
// started then, where it was placed.
class VFXEntity final : public Cloneable<VFXEntity> {
 public:
  // The effect played; set on the template (a component of the template's object or below it).
  ::vellomar::ParticleSystem* ParticleSystem = nullptr;
  VFXPool* Pool = nullptr;

  void OnEnable() override;
  void LateUpdate() override;
  void RemapReferences(const CloneContext& context) override;

  // Game time since it was taken, once it knows its pool.
  float elapsed() const { return _elapsed; }

 private:
  void ReturnToPool();

  float _elapsed = 0.f;
  float _duration = 0.f;  // of the particle effect, read when the count starts
  bool _counting = false;
};

}  // namespace vellomar
