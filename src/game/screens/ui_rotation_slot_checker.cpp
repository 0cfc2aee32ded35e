/*
 * Maps the object's rotation to a slot and, when the slot changes, moves the pulse, the shown
 * reward and the ad button's gift to it. Update repeats the check each frame until Stop is called,
 * and enabling the object lifts the stop.
 */
#include "game/screens/ui_rotation_slot_checker.h"

#include <cmath>
#include <string>

#include "game/config/reward.h"
#include "game/match/skin_sprite.h"
#include "game/screens/ui_ad_gift_button.h"
#include "game/screens/ui_slot.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace vellomar {

// Wraps an angle into the range above -180 up to 180: 270 becomes -90, -190 becomes 170, and 180
// stays 180.
float UIRotationSlotChecker::SignedAngle(float degrees) {
  float angle = std::fmod(degrees, 360.f);
  if (angle < 0.f) angle += 360.f;
  return angle > 180.f ? angle - 360.f : angle;
}

// Each showing starts afresh: the old slot's pulse stops and the slot under the selector now is
// chosen and pulses at once (at creation too, since activation follows it).
void UIRotationSlotChecker::OnEnable() {
  _stopped = false;
  if (_currentSlot != nullptr) _currentSlot->SetPulse(false);
  // Forgetting the slot makes CheckRotation choose again even if the same one is still under the
  // selector.
  _currentSlot = nullptr;
  CheckRotation();
}

void UIRotationSlotChecker::Update() {
  if (!_stopped) CheckRotation();
}

void UIRotationSlotChecker::RemapReferences(const CloneContext& context) {
  context.Remap(textReward);
  context.Remap(spriteReward);
  context.Remap(adButton);
  // The default copy takes this pointer along too, so it must name the clone's own slot before
  // OnEnable stops its pulse.
  context.Remap(_currentSlot);
  for (RotationSlot& range : rotationSlots) context.Remap(range.slot);
}

void UIRotationSlotChecker::CheckRotation() {
  const float angle = SignedAngle(transform().rotation());
  UISlot* found = nullptr;
  for (const RotationSlot& range : rotationSlots) {
    // With ranges -30 to 30 and 30 to 90, an angle of 30 goes to whichever is listed first.
    if (range.minRotation <= angle && angle <= range.maxRotation) {
      found = range.slot;
      break;
    }
  }
  // In a gap between ranges the previous slot stays selected.
  if (found == nullptr || found == _currentSlot) return;
  found->SetPulse(true);
  _actualReward = found->GetReward();
  if (adButton != nullptr) adButton->Reward = _actualReward;
  if (_actualReward != nullptr) {
    if (spriteReward != nullptr) spriteReward->SetSprite(FindLargeSkinSprite(scene(), *_actualReward));
    if (textReward != nullptr)
      textReward->SetText(constantTextInBeginning + std::to_string(_actualReward->Quantity));
  }
  if (_currentSlot != nullptr) _currentSlot->SetPulse(false);
  _currentSlot = found;
}

}  // namespace vellomar
