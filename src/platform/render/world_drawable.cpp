/*
 * Puts a drawable in its scene's RenderSystem on enable and takes it out on disable; without that
 * system, neither does anything.
 */
#include "platform/render/world_drawable.h"

#include "platform/render/render_system.h"
#include "platform/scene/scene.h"

namespace vellomar {

void WorldDrawable::OnEnable() {
  if (RenderSystem* system = scene().GetSystem<RenderSystem>()) system->Add(*this);
}

void WorldDrawable::OnDisable() {
  if (RenderSystem* system = scene().GetSystem<RenderSystem>()) system->Remove(*this);
}

}  // namespace vellomar
