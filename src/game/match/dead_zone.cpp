/*
 * Finds the loss line's transform by component first and by object name second, so a marked object
 * wins over a named one.
 */
#include "game/match/dead_zone.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace vellomar {

Transform* DeadZone::FindIn(const Scene& scene) {
  if (const DeadZone* zone = scene.FindObjectOfType<DeadZone>(true)) return &zone->transform();
  GameObject* named = scene.Find("DeadZone", true);
  return named != nullptr ? &named->transform() : nullptr;
}

}  // namespace vellomar
