#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace vellomar {

// Shows every object of `turnOnInEnable`, in order, each time it is activated; never hides them.
class UITurnOnHelper : public Cloneable<UITurnOnHelper> {
 public:
  std::vector<GameObject*> turnOnInEnable;

  void OnEnable() override;
  void RemapReferences(const CloneContext& context) override;
};

}  // namespace vellomar
