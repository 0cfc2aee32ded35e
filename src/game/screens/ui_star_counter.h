#pragma once

#include "platform/scene/component.h"

namespace vellomar {

class SaveService;
class Text;

// The stars of every level, counted each time the counter is shown.
class UIStarCounter : public Cloneable<UIStarCounter> {
 public:
  Text* StarCounter = nullptr;

  void Awake() override;
  void OnEnable() override;
  void RemapReferences(const CloneContext& context) override;

 private:
  SaveService* _saveService = nullptr;
};

}  // namespace vellomar
