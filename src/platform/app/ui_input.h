#pragma once

#include <cstdint>
#include <map>

#include "framework/core/vec.h"
#include "platform/scene/frame_system.h"

union SDL_Event;

namespace vellomar {

class Application;
class ControllerInput;
class EventSystem;
class Renderer;

// Connects a run to its UI: the Screen follows the renderer's output size (with the
// `--safe-area` insets), and the window's mouse, touch and keys become pointer and navigation
// events of the scene's EventSystem (arrows and Tab move the selection, Enter and Space submit,
// Escape is back). While the game captures the controllers (ControllerInput) for play, the arrows
// and Enter and Space are held and pressed there instead, as the D-pad and A.
class UiInput final : public IFrameSystem {
 public:
  UiInput(Renderer& renderer, EventSystem& events) : _renderer(renderer), _events(events) {}
  // Installs the event system, the controllers and this, sets the Screen, and listens to the
  // window's events.
  static UiInput& Install(Application& application);
  void SetControllers(ControllerInput* controllers) { _controllers = controllers; }

  void HandleEvent(const SDL_Event& event);
  // The screen's size is the renderer's (the window may have been resized or turned), and
  // its fullscreen flag the window's.
  void PreUpdate() override;

 private:
  Vec2 FromWindow(uint32_t windowId, int x, int y) const;
  int FingerPointer(int64_t fingerId);
  // False when the key went to the captured controllers instead of the UI.
  bool ToControllers(const SDL_Event& event);

  Renderer& _renderer;
  EventSystem& _events;
  ControllerInput* _controllers = nullptr;
  std::map<int64_t, int> _fingers;  // SDL finger id → pointer id 0, 1, ...
};

}  // namespace vellomar
