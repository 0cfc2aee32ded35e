#include "game/match/vfx_entity.h"

#include "game/match/vfx_pool.h"
#include "platform/render/particle_system.h"
#include "platform/scene/clone_context.h"
#include "platform/time/time.h"

namespace vellomar {

void VFXEntity::OnEnable() {
  _elapsed = 0.f;
  _counting = false;
}

void VFXEntity::RemapReferences(const CloneContext& context) { context.Remap(ParticleSystem); }

// LateUpdate, so that an effect taken in this frame's physics step or updates is looked at in
// the same frame: one with no duration goes back at once.
void VFXEntity::LateUpdate() {
  if (Pool == nullptr) return;
  if (_counting) {
    _elapsed += Time::deltaTime();
  } else {
    _counting = true;
    // Taken from the pool it wakes before its taker places it, so an effect that played on waking
    // would burst where it last stood; one that does not play by itself starts here, in place.
    if (ParticleSystem != nullptr && !ParticleSystem->isPlaying()) ParticleSystem->Play();
    // Read once per play: thousands of effects run at once, and the count then touches only this.
    _duration = ParticleSystem != nullptr ? ParticleSystem->main.duration : 0.f;
  }
  if (_elapsed >= _duration) ReturnToPool();
}

// Taken with FastInstantiate the pool keeps no record of it; taken with Instantiate its tracked
// list must let go of it too.
void VFXEntity::ReturnToPool() {
  for (VFXEntity* tracked : *Pool) {
    if (tracked != this) continue;
    Pool->Dispose(*this);
    return;
  }
  Pool->FastDispose(*this);
}

}  // namespace vellomar
