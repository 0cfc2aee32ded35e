/*
 * Drives a slot's pulse by setting one named boolean parameter on its animator.
 */
#include "game/screens/ui_slot.h"

#include "platform/anim/animator.h"
#include "platform/scene/clone_context.h"

namespace vellomar {

void UISlot::SetPulse(bool on) const {
  if (anim != nullptr) anim->SetBool(animatorString, on);
}

void UISlot::RemapReferences(const CloneContext& context) { context.Remap(anim); }

}  // namespace vellomar
