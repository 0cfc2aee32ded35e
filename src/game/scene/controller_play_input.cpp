#include "game/scene/controller_play_input.h"

#include <algorithm>
#include <cmath>

#include "framework/core/service_provider.h"
#include "game/match/drag_input.h"
#include "game/match/match_service.h"
#include "platform/app/controller_input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"
#include "platform/ui/event_system.h"

namespace vellomar {

void ControllerPlayInput::Awake() {
  _matchService = ServiceProvider::GetService<MatchService>();
  _dragInput = gameObject().GetComponent<DragInput>();
  if (_matchService == nullptr) return;
  _matchService->OnRoundStart.Register<&ControllerPlayInput::OnRoundStart>(*this);
  _matchService->OnRequestLaunchBall.Register<&ControllerPlayInput::OnLaunch>(*this);
}

void ControllerPlayInput::OnDestroy() {
  if (_matchService == nullptr) return;
  _matchService->OnRoundStart.Unregister<&ControllerPlayInput::OnRoundStart>(*this);
  _matchService->OnRequestLaunchBall.Unregister<&ControllerPlayInput::OnLaunch>(*this);
}

void ControllerPlayInput::OnEnable() {
  // Looked up here too: the input may be installed after the scene was built.
  if (_controllers == nullptr) _controllers = scene().GetSystem<ControllerInput>();
  if (_events == nullptr) _events = scene().GetSystem<EventSystem>();
  if (_controllers != nullptr) _controllers->OnButtonDown.Register<&ControllerPlayInput::OnButtonDown>(*this);
  if (_events != nullptr) _events->OnBack.Register<&ControllerPlayInput::OnBack>(*this);
}

void ControllerPlayInput::OnDisable() {
  if (_controllers != nullptr) {
    _controllers->OnButtonDown.Unregister<&ControllerPlayInput::OnButtonDown>(*this);
    _controllers->SetCaptured(false);
  }
  if (_events != nullptr) _events->OnBack.Unregister<&ControllerPlayInput::OnBack>(*this);
}

bool ControllerPlayInput::Steering() const {
  const MatchState state = _matchService->MatchState();
  return state == MatchState::WAITING || state == MatchState::PLAYING;
}

void ControllerPlayInput::Update() {
  if (_matchService == nullptr || _controllers == nullptr) return;
  const bool steering = Steering();
  _controllers->SetCaptured(steering);
  if (!steering) return;
  const float tilt = _controllers->direction().x;
  if (tilt == 0.f) return;
  // Squared, so that a light touch of the stick aims finely and a full tilt sweeps.
  const float speed = _dragInput != nullptr ? _dragInput->Speed : 1.f;
  const float step = tilt * std::abs(tilt) * kFullTiltPerSecond * speed * Time::deltaTime();
  _value = std::clamp(_value + step, 0.f, 1.f);
  _matchService->DispatchInputDrag(_value);
}

void ControllerPlayInput::OnRoundStart() { _value = 0.5f; }
void ControllerPlayInput::OnLaunch(float) { _value = 0.5f; }

void ControllerPlayInput::OnButtonDown(ControllerButton button) {
  if (_matchService == nullptr) return;
  const MatchState state = _matchService->MatchState();
  if (button == ControllerButton::A && state == MatchState::WAITING && _controllers->captured()) {
    _matchService->DispatchInputSubmit(_value);
  } else if (button == ControllerButton::Start) {
    TogglePause();
  }
}

void ControllerPlayInput::OnBack() { TogglePause(); }

// Pauses a match in play, and resumes a paused one (whoever paused it: the pause screen follows
// the match's pause status). Before the launch and after the end there is nothing to pause.
void ControllerPlayInput::TogglePause() {
  if (_matchService == nullptr) return;
  if (_matchService->MatchState() == MatchState::PLAYING) {
    _matchService->DispatchPauseGame();
  } else {
    _matchService->DispatchUnpauseGame();
  }
}

}  // namespace vellomar
