#pragma once

#include "platform/scene/component.h"

namespace vellomar {

class GameObject;
class MatchService;
class Selectable;

// The pause screen's actions, and its showing: `Content` is shown exactly while the match is
// paused, whoever paused it (the pause button, the rewarded power-up offer, a lost focus).
class UIPause : public Cloneable<UIPause> {
 public:
  UIPause() = default;
  UIPause(const UIPause& other)
      : Cloneable(other), Content(other.Content), FirstSelected(other.FirstSelected) {}

  GameObject* Content = nullptr;
  // Takes the UI selection whenever the content shows, so the keys work at once.
  Selectable* FirstSelected = nullptr;

  // For the pause screen's buttons.
  void ResumeGame();
  void ReloadLevel();
  // Gives the level up: recorded as lost, the revive screen shows, the level's objects go.
  void CleanLevel();

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const CloneContext& context) override;

 private:
  MatchService& Match();
  void Refresh();

  MatchService* _matchService = nullptr;
};

}  // namespace vellomar
