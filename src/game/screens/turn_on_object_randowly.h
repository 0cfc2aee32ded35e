#pragma once

#include "framework/scene/routine.h"
#include "platform/scene/component.h"

namespace vellomar {

class MatchService;

// During play, now and then shows `target` for a while: after each wait of
// `tryProbabilityCooldown` (+ the extra time) seconds of game time in which a match is waiting
// or being played, a draw below `probability` shows it while the balls are in play, for at most
// `timeActive` seconds. Deactivating the component hides it.
class TurnOnObjectRandowly : public Cloneable<TurnOnObjectRandowly> {
 public:
  TurnOnObjectRandowly() = default;
  // Settings only: the copy starts without a running appearance.
  TurnOnObjectRandowly(const TurnOnObjectRandowly& other);

  float tryProbabilityCooldown = 5.f;
  float probability = 0.5f;
  float timeActive = 3.f;
  GameObject* target = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const CloneContext& context) override;

  // Makes every later wait `time` seconds longer (negative counts as 0); for a control or an
  // event of the scene.
  void SetExtraTime(float time);

  float timeAux() const { return _timeAux; }
  float extraTime() const { return _extraTime; }

 private:
  Routine Appear();
  bool MatchInPlay() const;
  bool BallsInPlay() const;

  MatchService* _matchService = nullptr;
  float _timeAux = 0.f;
  float _extraTime = 0.f;
  // Owns the appearance routine, so it never outlives this component.
  RoutineRunner _routines;
};

}  // namespace vellomar
