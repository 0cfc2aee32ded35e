#pragma once

// A controller of SDL's virtual joystick driver, mapped as a game controller: plugged in when
// made, unplugged when dropped; its buttons and stick are set as a pad's would be, and SDL's
// queue is handed to the input as the window's loop does.

#include <SDL.h>

#include "platform/app/application.h"
#include "platform/app/controller_input.h"

namespace vellomar {

class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Scripted pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index >= 0) _joystick = SDL_JoystickOpen(index);
  }
  ~VirtualPad() { Unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool ok() const { return _joystick != nullptr; }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(_joystick, button, down ? 1 : 0);
  }
  void Axis(SDL_GameControllerAxis axis, int16_t value) {
    SDL_JoystickSetVirtualAxis(_joystick, axis, value);
  }
  void Unplug() {
    if (_joystick == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(_joystick);
    SDL_JoystickClose(_joystick);
    _joystick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
  }

  // What SDL has queued goes to the input (or to every handler of the application).
  static void Deliver(ControllerInput& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) input.HandleEvent(event);
  }
  static void Deliver(const Application& application) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) application.DeliverEvent(event);
  }
  template <class Target>
  void Tap(SDL_GameControllerButton button, Target& target) {
    Button(button, true);
    Deliver(target);
    Button(button, false);
    Deliver(target);
  }

 private:
  SDL_Joystick* _joystick = nullptr;
};

}  // namespace vellomar
