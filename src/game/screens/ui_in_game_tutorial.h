#pragma once

#include "platform/scene/component.h"

namespace vellomar {

class MatchService;
class UIStateService;

// The tutorial overlay of the first match: it closes at the first aiming drag, once in the
// component's life.
class UIInGameTutorial : public Cloneable<UIInGameTutorial> {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnRequestAimingBall(float value);

  UIStateService* _uiStateService = nullptr;
  MatchService* _matchService = nullptr;
};

}  // namespace vellomar
