#pragma once

#include "framework/scene/routine.h"
#include "platform/anim/animation_clip.h"
#include "platform/scene/component.h"

namespace vellomar {

class UIPanel;
class UIStateService;

// The first screen: each time it is shown it waits the length of its animation in game time,
// then opens the main menu. Hidden before the wait ends (a level asked for on the command line
// took the screen), it opens nothing.
class UISplash : public Cloneable<UISplash> {
 public:
  UISplash() = default;
  // Settings only: a copy waits for nothing until it is shown.
  UISplash(const UISplash& other) : Cloneable(other), SplashAnimation(other.SplashAnimation) {}

  // Only its length is read.
  AnimationClip SplashAnimation;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool waiting() const { return _routines.Count() > 0; }

 private:
  Routine WaitThenOpenMenu();
  // Whether the splash is still meant to be on screen: its panel's states, when it has one.
  bool StillShown() const;

  UIStateService* _uiStateService = nullptr;
  const UIPanel* _panel = nullptr;
  RoutineRunner _routines;
};

}  // namespace vellomar
