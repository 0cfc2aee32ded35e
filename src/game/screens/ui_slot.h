#pragma once

#include <string>

#include "platform/scene/component.h"

namespace vellomar {

class Animator;
class Reward;

// One slot of a rotating selector: its reward and the pulse shown while it is selected.
class UISlot : public Cloneable<UISlot> {
 public:
  const Reward* reward = nullptr;
  Animator* anim = nullptr;
  std::string animatorString = "Pulse";  // a boolean parameter of `anim`

  const Reward* GetReward() const { return reward; }
  // Starts or stops the pulse; nothing without an animator.
  void SetPulse(bool on) const;

  void RemapReferences(const CloneContext& context) override;
};

}  // namespace vellomar
