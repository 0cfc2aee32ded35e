#pragma once

#include "platform/scene/component.h"

namespace vellomar {

class ControllerInput;
class DragInput;
class EventSystem;
class MatchService;
enum class ControllerButton : uint8_t;

// Plays the match with a game controller or the keyboard, beside the drag of a finger. While a
// round waits, the held direction (stick, D-pad, arrows) aims and A (Enter, Space) launches;
// while the balls are in play it moves the paddle; Start, B and Escape pause and resume. The
// controllers
// are captured only then, so every other screen, the pause screen over the match included, is
// navigated as usual.
//
// Sits on the gameplay screen's drag area beside its DragInput, whose Speed it follows; reads
// the scene's ControllerInput (none: it does nothing).
class ControllerPlayInput final : public Component {
 public:
  // Share of the drag's range crossed in a second at full tilt: the paddle crosses the play
  // area in two thirds of a second, about as a quick finger does.
  static constexpr float kFullTiltPerSecond = 1.5f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

  // The value the controller steers with, 0 to 1; back to the middle at each round and launch,
  // as the drag's.
  float value() const { return _value; }

 private:
  void OnRoundStart();
  void OnLaunch(float input);
  void OnButtonDown(ControllerButton button);
  void OnBack();
  void TogglePause();
  bool Steering() const;

  MatchService* _matchService = nullptr;
  ControllerInput* _controllers = nullptr;
  EventSystem* _events = nullptr;
  const DragInput* _dragInput = nullptr;
  float _value = 0.5f;
};

}  // namespace vellomar
