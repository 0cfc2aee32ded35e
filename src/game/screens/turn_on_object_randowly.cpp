/*
 * Shows a target object at random moments of a match and hides it again after a set time. OnEnable
 * starts the Appear routine, which loops over wait, chance and display until OnDisable stops it
 * and hides the target.
 */
#include "game/screens/turn_on_object_randowly.h"

#include <algorithm>

#include "framework/core/check.h"
#include "framework/core/service_provider.h"
#include "framework/scene/await.h"
#include "game/match/match_service.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/time/random.h"
#include "platform/time/time.h"

namespace vellomar {

// The match service, running routines and elapsed time are not copied. `target` still points to
// the original's object until RemapReferences runs.
TurnOnObjectRandowly::TurnOnObjectRandowly(const TurnOnObjectRandowly& other)
    : Cloneable(other),
      tryProbabilityCooldown(other.tryProbabilityCooldown),
      probability(other.probability),
      timeActive(other.timeActive),
      target(other.target),
      _extraTime(other._extraTime) {}

void TurnOnObjectRandowly::Awake() { _matchService = ServiceProvider::GetService<MatchService>(); }

void TurnOnObjectRandowly::OnEnable() {
  VM_FAIL_COND_MSG(target == nullptr, "TurnOnObjectRandowly on " + gameObject().name() + " has no target.");
  VM_FAIL_COND(_matchService == nullptr);
  _routines.Start(Appear());
}

void TurnOnObjectRandowly::OnDisable() {
  _routines.StopAll();
  // On its way out (a scene's teardown frees objects one after another) the target may be gone
  // already: only a plain deactivation hides it.
  if (target != nullptr && !gameObject().destroyed()) target->SetActive(false);
}

void TurnOnObjectRandowly::RemapReferences(const CloneContext& context) { context.Remap(target); }

// Lengthens the pause before later tries; a negative time counts as 0.
void TurnOnObjectRandowly::SetExtraTime(float time) { _extraTime = std::max(time, 0.f); }

bool TurnOnObjectRandowly::MatchInPlay() const {
  const MatchState state = _matchService->MatchState();
  return state == MatchState::WAITING || state == MatchState::PLAYING;
}

bool TurnOnObjectRandowly::BallsInPlay() const { return _matchService->MatchState() == MatchState::PLAYING; }

Routine TurnOnObjectRandowly::Appear() {
  while (true) {
    co_await Await::Until([this] { return MatchInPlay(); });
    // The pause also runs while the match is WAITING, but the target appears only if the state is
    // PLAYING when the pause ends.
    co_await Await::Seconds(tryProbabilityCooldown + _extraTime);
    if (Random::Value() < probability && BallsInPlay()) {
      target->SetActive(true);
      // The frame that shows the target counts towards its time.
      while (true) {
        _timeAux += Time::deltaTime();
        // With timeActive 1 and frames of 0.25 s the sum reaches 1 on the fourth frame; leaving
        // play ends the display sooner.
        if (_timeAux >= timeActive || !BallsInPlay()) break;
        co_await Await::NextUpdate();
      }
      target->SetActive(false);
      _timeAux = 0.f;
    }
    // Gives up a frame on every pass, so the loop cannot spin even if the waits above finish at
    // once.
    co_await Await::NextUpdate();
  }
}

}  // namespace vellomar
