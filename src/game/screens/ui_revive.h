#pragma once

#include "platform/scene/component.h"

namespace vellomar {

class Button;
class MatchService;
class UIAutoSlider;

// The revive screen of a lost level: three new lives for a rewarded advertisement while the
// countdown runs, or skip to play the level again from scratch.
class UIRevive : public Cloneable<UIRevive> {
 public:
  UIRevive() = default;
  UIRevive(const UIRevive& other);

  Button* reviveButton = nullptr;
  Button* skipButton = nullptr;
  UIAutoSlider* reviveSlider = nullptr;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void RemapReferences(const CloneContext& context) override;

 private:
  void OnReviveBtnClick();
  void OnSkipBtnClick();
  void OnSliderFinished();

  MatchService* _matchService = nullptr;
  bool _connected = false;
};

}  // namespace vellomar
