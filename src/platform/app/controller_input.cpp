/*
 * Turns SDL controller events and scripted presses into state kept per device, and that state into
 * UI navigation keys or one combined direction for play. HandleEvent filters and records real
 * input, then passes buttons to Press and Release, which scripted callers use directly. Press
 * sends the first navigation key at once and PreUpdate repeats it; the two share _navigating and
 * _repeatAt so that they don't send it twice. While captured, directions and A are kept from the
 * event system and are read through direction(), held() and OnButtonDown.
 */
#include "platform/app/controller_input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "platform/app/application.h"
#include "platform/app/input_recorder.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace vellomar {

namespace {

constexpr uint32_t Bit(ControllerButton button) { return 1u << static_cast<unsigned>(button); }

// A stick past this share of its travel along one axis moves the UI selection that way.
constexpr float kNavigationTilt = 0.5f;

// Keeps the stick's direction and remaps only its length, which ends at most 1. A stick at (0.625,
// 0) gives (0.625 - 0.25) / 0.75 = 0.5, so (0.5, 0); a full diagonal (1, 1) gives about (0.71,
// 0.71). The early return also keeps a centred stick from dividing by zero.
Vec2 WithoutDeadZone(Vec2 stick) {
  const float length = stick.Length();
  if (length < ControllerInput::kDeadZone) return {};
  // Rescaled so that the travel just past the dead zone is a gentle start, not a jump.
  const float scaled =
      std::min(1.f, (length - ControllerInput::kDeadZone) / (1.f - ControllerInput::kDeadZone));
  return stick * (scaled / length);
}

// SDL's axes run from -32768 to 32767, so the lowest value divides to slightly less than -1 and
// needs the clamp.
float AxisValue(int16_t value) { return std::clamp(static_cast<float>(value) / 32767.f, -1.f, 1.f); }

}  // namespace

ControllerInput& ControllerInput::Install(Application& application) {
  Scene& scene = application.scene();
  // A second call returns the system already in the scene, so the event handler isn't added twice.
  if (ControllerInput* existing = scene.GetSystem<ControllerInput>()) return *existing;
  ControllerInput& input = scene.AddSystem<ControllerInput>(EventSystem::Install(scene));
  scene.AddFrameSystem(input, FrameOrder::Controllers);
  if (!application.options().headless) input.OpenDevices();
  // The handler holds a reference to the system and Application offers no way to remove it, so the
  // system must live as long as events are delivered.
  application.AddEventHandler([&input](const SDL_Event& event) { input.HandleEvent(event); });
  return input;
}

ControllerInput::~ControllerInput() {
  // Pads are closed before their subsystem is shut down. Scripted and keyboard entries have no pad
  // to close.
  for (auto& [id, device] : _devices) {
    if (device.pad != nullptr) SDL_GameControllerClose(device.pad);
  }
  if (_sdlOpened) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool ControllerInput::OpenDevices() {
  // SDL counts subsystem starts, so the flag keeps this to one start, matched by the one quit in
  // the destructor. A repeated call only looks for controllers that aren't open yet.
  if (!_sdlOpened) {
    VM_FAIL_COND_V_MSG(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0, false,
                       std::string("Game controllers are unavailable: ") + SDL_GetError());
    _sdlOpened = true;
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
  return true;
}

int ControllerInput::connectedControllers() const {
  return static_cast<int>(std::count_if(_devices.begin(), _devices.end(),
                                        [](const auto& entry) { return entry.second.pad != nullptr; }));
}

void ControllerInput::Open(int joystickIndex) {
  if (!SDL_IsGameController(joystickIndex)) return;
  // Each controller once: SDL announces the ones present at start-up too.
  if (_devices.contains(SDL_JoystickGetDeviceInstanceID(joystickIndex))) return;
  SDL_GameController* pad = SDL_GameControllerOpen(joystickIndex);
  VM_FAIL_COND_MSG(pad == nullptr, std::string("A game controller could not be opened: ") + SDL_GetError());
  // The joystick index can shift as devices come and go, while button and axis events carry the
  // instance id, so the map is keyed by the id.
  const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  _devices[id].pad = pad;
  const char* name = SDL_GameControllerName(pad);
  Log::Info(std::string("Game controller connected: ") + (name != nullptr ? name : "unnamed"));
}

void ControllerInput::Close(int32_t instanceId) {
  const auto found = _devices.find(instanceId);
  if (found == _devices.end() || found->second.pad == nullptr) return;
  SDL_GameControllerClose(found->second.pad);
  // The held buttons and stick go with the entry, so a controller unplugged in the middle of a
  // press leaves nothing held.
  _devices.erase(found);
  Log::Info("Game controller disconnected");
}

void ControllerInput::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device SDL puts a joystick index in which; for a removed one it is the
      // instance id, as Close expects.
      if (_sdlOpened) Open(event.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // SDL knows buttons beyond DPadRight; they have no ControllerButton and are dropped before
      // the cast.
      if (event.cbutton.button >= static_cast<uint8_t>(ControllerButton::Count)) return;
      const auto found = _devices.find(event.cbutton.which);
      // Without this check Press would create an entry for a controller that isn't open.
      if (found == _devices.end() || found->second.pad == nullptr) return;
      // SDL's button order is ours.
      const auto button = static_cast<ControllerButton>(event.cbutton.button);
      if (_recorder != nullptr) {
        ReplayInput input;
        input.kind =
            event.type == SDL_CONTROLLERBUTTONDOWN ? ReplayInputKind::PadDown : ReplayInputKind::PadUp;
        input.code = event.cbutton.button;
        input.id = event.cbutton.which;
        _recorder->Note(std::move(input));
      }
      if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        Press(button, event.cbutton.which);
      } else {
        Release(button, event.cbutton.which);
      }
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const auto found = _devices.find(event.caxis.which);
      if (found == _devices.end() || found->second.pad == nullptr) return;
      Vec2& stick = found->second.stick;
      // SDL's y grows downwards.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick.x = AxisValue(event.caxis.value);
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick.y = -AxisValue(event.caxis.value);
      // What is recorded is the stick after scaling, with y up and before the dead zone, the same
      // form SetStick takes. Both axes are noted although the event carries one.
      if (_recorder != nullptr) {
        ReplayInput input;
        input.kind = ReplayInputKind::PadStick;
        input.x = stick.x;
        input.y = stick.y;
        input.id = event.caxis.which;
        _recorder->Note(std::move(input));
      }
      return;
    }
    default:
      return;
  }
}

void ControllerInput::Press(ControllerButton button, int32_t device) {
  VM_FAIL_COND(button >= ControllerButton::Count);
  Device& state = _devices[device];
  // A second press without a release between is ignored, so neither the UI key nor OnButtonDown
  // fires again.
  if ((state.buttons & Bit(button)) != 0) return;
  state.buttons |= Bit(button);
  // The keyboard reaches the UI through its own keys; it is fed here only while captured.
  if (device != kKeyboard) {
    std::optional<NavigationKey> key;
    switch (button) {
      case ControllerButton::DPadUp:
        key = NavigationKey::Up;
        break;
      case ControllerButton::DPadDown:
        key = NavigationKey::Down;
        break;
      case ControllerButton::DPadLeft:
        key = NavigationKey::Left;
        break;
      case ControllerButton::DPadRight:
        key = NavigationKey::Right;
        break;
      case ControllerButton::A:
        if (!_captured) _events.Key(NavigationKey::Submit);
        break;
      case ControllerButton::B:
        _events.Key(NavigationKey::Cancel);
        break;
      default:
        break;
    }
    // At once, so a quick tap between two frames still moves; PreUpdate repeats it while held.
    if (key && !_captured) {
      _events.Key(*key);
      // Marks the direction as already sent, so PreUpdate doesn't take it for a new one. A press
      // at 10.0 s repeats at 10.4 s and then 10.52 s at the earliest, since PreUpdate looks once a
      // frame.
      _navigating = key;
      _repeatAt = Time::unscaledTime() + kRepeatDelay;
    }
  }
  // Keyboard and scripted presses reach listeners too, and the button's bit is already set when
  // they run.
  OnButtonDown.Invoke(button);
}

void ControllerInput::Release(ControllerButton button, int32_t device) {
  VM_FAIL_COND(button >= ControllerButton::Count);
  const auto found = _devices.find(device);
  // Looked up with find so that a release from an unknown device adds no empty entry.
  if (found != _devices.end()) found->second.buttons &= ~Bit(button);
  // Let go before the next frame looked: the next press, even the same way, moves at once.
  if (!NavigationHeld()) _navigating.reset();
}

// Only stores the position; unlike a D-pad press, it moves the UI selection no sooner than the
// next PreUpdate.
void ControllerInput::SetStick(Vec2 stick, int32_t device) {
  _devices[device].stick = {std::clamp(stick.x, -1.f, 1.f), std::clamp(stick.y, -1.f, 1.f)};
}

bool ControllerInput::held(ControllerButton button) const {
  if (button >= ControllerButton::Count) return false;
  return std::any_of(_devices.begin(), _devices.end(), [&](const auto& entry) {
    // Keyboard buttons count only while captured, as in direction().
    return (entry.first != kKeyboard || _captured) && (entry.second.buttons & Bit(button)) != 0;
  });
}

// Opposite D-pad buttons cancel out, and devices add up. DPadRight with a stick at (0.625, 0)
// gives x = 1 + 0.5 = 1.5, so callers must clamp or compare with that in mind.
Vec2 ControllerInput::Held(bool withKeyboard) const {
  Vec2 sum;
  for (const auto& entry : _devices) {
    if (entry.first == kKeyboard && !withKeyboard) continue;
    const auto& device =
        entry.second;  // a named reference: lambdas can't capture a structured binding in every compiler
    const auto pressed = [&device](ControllerButton button) {
      return (device.buttons & Bit(button)) != 0 ? 1.f : 0.f;
    };
    sum += WithoutDeadZone(device.stick);
    sum.x += pressed(ControllerButton::DPadRight) - pressed(ControllerButton::DPadLeft);
    sum.y += pressed(ControllerButton::DPadUp) - pressed(ControllerButton::DPadDown);
  }
  return sum;
}

Vec2 ControllerInput::direction() const {
  const Vec2 sum = Held(_captured);
  // Each axis is clamped by itself, not the length: DPadUp with DPadRight gives (1, 1), which is
  // longer than 1.
  return {std::clamp(sum.x, -1.f, 1.f), std::clamp(sum.y, -1.f, 1.f)};
}

void ControllerInput::SetCaptured(bool captured) {
  if (captured == _captured) return;
  _captured = captured;
  // A direction still held when capture ends then counts as new, and the next PreUpdate sends it.
  _navigating.reset();
  // Keys held for play are not held for the UI: it hears the keyboard's own presses.
  if (!captured) _devices.erase(kKeyboard);
}

// The tilt is compared after the dead zone is rescaled, so a stick pushed along one axis needs
// 0.25 + 0.5 * 0.75 = 0.625 of its travel. The stronger axis wins and a tie goes sideways: (1, 1)
// gives Right.
std::optional<NavigationKey> ControllerInput::NavigationHeld() const {
  const Vec2 sum = Held(false);
  if (std::abs(sum.x) < kNavigationTilt && std::abs(sum.y) < kNavigationTilt) return std::nullopt;
  if (std::abs(sum.x) >= std::abs(sum.y)) return sum.x > 0.f ? NavigationKey::Right : NavigationKey::Left;
  return sum.y > 0.f ? NavigationKey::Up : NavigationKey::Down;
}

void ControllerInput::PreUpdate() {
  if (_captured) return;
  const std::optional<NavigationKey> held = NavigationHeld();
  const double now = Time::unscaledTime();
  if (!held) {
    _navigating.reset();
  } else if (held != _navigating) {
    _events.Key(*held);
    _navigating = held;
    _repeatAt = now + kRepeatDelay;
  } else if (now >= _repeatAt) {
    _events.Key(*held);
    // Counted from now and not from the time that was due, so a long frame gives one repeat, not a
    // burst.
    _repeatAt = now + kRepeatInterval;
  }
}

}  // namespace vellomar
