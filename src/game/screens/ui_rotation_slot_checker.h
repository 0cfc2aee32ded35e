#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace vellomar {

class Image;
class Reward;
class Text;
class UIAdGiftButton;
class UISlot;

// An angle range of a rotating selector (degrees, -180 to 180, both ends included) and its slot.
struct RotationSlot {
  float minRotation = 0.f;
  float maxRotation = 0.f;
  UISlot* slot = nullptr;
};

// On a rotating object: while not stopped, the slot whose range holds the object's rotation is
// the selected one; it pulses and its reward is shown, and it is the gift of `adButton`.
class UIRotationSlotChecker : public Cloneable<UIRotationSlotChecker> {
 public:
  std::vector<RotationSlot> rotationSlots;  // the first range that holds the angle wins
  std::string constantTextInBeginning = "X";
  Text* textReward = nullptr;
  Image* spriteReward = nullptr;
  UIAdGiftButton* adButton = nullptr;

  // The object's rotation about z, from 0 to 360 degrees, as -180 to 180.
  static float SignedAngle(float degrees);

  void OnEnable() override;
  void Update() override;
  void RemapReferences(const CloneContext& context) override;

  // Freezes the selection, so the reward shown stays the one on offer.
  void Stop() { _stopped = true; }
  bool stopped() const { return _stopped; }
  const UISlot* currentSlot() const { return _currentSlot; }
  const Reward* actualReward() const { return _actualReward; }

 private:
  void CheckRotation();

  UISlot* _currentSlot = nullptr;
  const Reward* _actualReward = nullptr;
  bool _stopped = false;
};

}  // namespace vellomar
