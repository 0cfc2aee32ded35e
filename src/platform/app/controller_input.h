#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "framework/core/signal.h"
#include "framework/core/vec.h"
#include "platform/scene/frame_system.h"
#include "platform/ui/event_system.h"

union SDL_Event;
struct _SDL_GameController;

namespace vellomar {

class Application;
class InputRecorder;

// The buttons of a game controller, in the layout SDL's game-controller mappings give every pad.
enum class ControllerButton : uint8_t {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  Count
};

// Game controllers for the UI and for play, through SDL's game-controller API.
//
// For the UI the D-pad and the left stick move the event system's selection as the arrows do
// (again and again while held), A submits as Enter does and B is back as Escape is. A part of
// the game that steers with the controller (the paddle in play) captures the input: then the
// directions and A reach only it, read through `direction()` and `OnButtonDown`; B stays back.
// Controllers plugged in at any time are opened at once; the keyboard's arrows and Enter, fed
// by UiInput while captured, count as one more controller.
class ControllerInput final : public IFrameSystem {
 public:
  // Where a press comes from besides a real controller (an SDL joystick instance id, >= 0).
  static constexpr int32_t kScripted = -1;
  static constexpr int32_t kKeyboard = -2;
  // Stick travel ignored around the centre, as a share of the full travel.
  static constexpr float kDeadZone = 0.25f;
  // A held direction moves the selection once at once, then again after kRepeatDelay and every
  // kRepeatInterval, in real time.
  static constexpr double kRepeatDelay = 0.4;
  static constexpr double kRepeatInterval = 0.12;

  explicit ControllerInput(EventSystem& events) : _events(events) {}
  ~ControllerInput() override;
  ControllerInput(const ControllerInput&) = delete;
  ControllerInput& operator=(const ControllerInput&) = delete;

  // Installs this beside the event system and listens to the window's events; a windowed run
  // also opens SDL's game controllers (a headless run only hears scripted ones, so that nothing
  // plugged into the machine changes it).
  static ControllerInput& Install(Application& application);
  // Starts SDL's game-controller support and opens the controllers already plugged in; false
  // (and a warning) when SDL refuses.
  bool OpenDevices();

  void HandleEvent(const SDL_Event& event);
  // A button of the controller `device` goes down or up (real ones come through HandleEvent).
  void Press(ControllerButton button, int32_t device = kScripted);
  void Release(ControllerButton button, int32_t device = kScripted);
  // The left stick of `device`, each axis from -1 to 1, y up.
  void SetStick(Vec2 stick, int32_t device = kScripted);

  // The held direction of every controller together, each axis from -1 to 1 (y up): the sticks
  // past their dead zone, the D-pads and, while captured, the keyboard's arrows.
  Vec2 direction() const;
  bool held(ControllerButton button) const;
  // The real controllers open now.
  int connectedControllers() const;

  bool captured() const { return _captured; }
  // Told every button and stick a real controller gives, while a run is recorded.
  void SetRecorder(InputRecorder* recorder) { _recorder = recorder; }
  void SetCaptured(bool captured);

  // Every button pressed, after the UI has had it.
  Signal<ControllerButton> OnButtonDown;

  // Repeats held directions for the UI.
  void PreUpdate() override;

 private:
  struct Device {
    _SDL_GameController* pad = nullptr;  // none for the scripted controller and the keyboard
    uint32_t buttons = 0;
    Vec2 stick;
  };
  void Open(int joystickIndex);
  void Close(int32_t instanceId);
  // The way a held D-pad or stick moves the UI selection (the keyboard repeats its own keys).
  std::optional<NavigationKey> NavigationHeld() const;
  // The sticks and D-pads of every controller added up, unclamped.
  Vec2 Held(bool withKeyboard) const;

  EventSystem& _events;
  InputRecorder* _recorder = nullptr;
  std::map<int32_t, Device> _devices;
  bool _captured = false;
  bool _sdlOpened = false;
  std::optional<NavigationKey> _navigating;  // the direction being repeated
  double _repeatAt = 0.0;
};

}  // namespace vellomar
