/*
 * Translates SDL window events into calls on the UI's EventSystem and keeps Screen in step with
 * the renderer. Install wires it into the scene and the application once; after that PreUpdate
 * refreshes the screen size and HandleEvent receives the events. Keys are offered to the
 * controllers first, and what they do not take becomes UI navigation. Mouse and touch positions
 * are converted to output pixels measured from the bottom-left corner. The finger map keeps each
 * touch on one pointer number from its first event until it lifts.
 */
#include "platform/app/ui_input.h"

#include <SDL.h>

#include "platform/app/application.h"
#include "platform/app/controller_input.h"
#include "platform/render/renderer.h"
#include "platform/render/window_renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/event_system.h"
#include "platform/ui/screen.h"

namespace vellomar {

UiInput& UiInput::Install(Application& application) {
  Scene& scene = application.scene();
  // Returning the existing system keeps a second call from adding another event handler, which
  // would deliver each event twice.
  if (UiInput* existing = scene.GetSystem<UiInput>()) return *existing;
  EventSystem& events = EventSystem::Install(scene);
  UiInput& input = scene.AddSystem<UiInput>(application.renderer(), events);
  scene.AddFrameSystem(input, FrameOrder::Input);
  input.SetControllers(&ControllerInput::Install(application));
  if (application.options().safeArea) Screen::SetSafeAreaInsets(*application.options().safeArea);
  // Called by hand so that Screen has its size before the first frame or event needs it.
  input.PreUpdate();
  // The handler holds a reference, so the system must live for as long as the application delivers
  // events.
  application.AddEventHandler([&input](const SDL_Event& event) { input.HandleEvent(event); });
  return input;
}

void UiInput::PreUpdate() {
  Screen::SetSize(_renderer.Width(), _renderer.Height());
  // With a renderer of another kind the cast gives null and the full-screen flag is left as it
  // was.
  if (const auto* window = dynamic_cast<const WindowRenderer*>(&_renderer))
    Screen::SetFullScreen(window->fullscreen());
}

Vec2 UiInput::FromWindow(uint32_t windowId, int x, int y) const {
  // Window coordinates (top-left, in window units) to output pixels from the bottom-left.
  int width = _renderer.Width();
  int height = _renderer.Height();
  // If the window is not found, the sizes stay those of the output and the scale is 1. For a 640
  // by 360 window with a 1280 by 720 output the scale is 2, so (100, 50) becomes (200, 620).
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &width, &height);
  const float sx = width > 0 ? static_cast<float>(_renderer.Width()) / static_cast<float>(width) : 1.f;
  const float sy = height > 0 ? static_cast<float>(_renderer.Height()) / static_cast<float>(height) : 1.f;
  return {static_cast<float>(x) * sx, static_cast<float>(_renderer.Height()) - static_cast<float>(y) * sy};
}

int UiInput::FingerPointer(int64_t fingerId) {
  const auto found = _fingers.find(fingerId);
  if (found != _fingers.end()) return found->second;
  // A new finger gets one more than the highest number in use. If fingers 0 and 1 are down and 0
  // lifts, the next is 2, so it cannot clash with 1; once all have lifted, numbering restarts at
  // 0.
  int next = 0;
  for (const auto& [id, pointer] : _fingers) next = pointer >= next ? pointer + 1 : next;
  _fingers[fingerId] = next;
  return next;
}

// True means the event is used up and the UI must not see it. Tab and Escape are not mapped, so
// they reach the UI even while the controllers hold the keyboard.
bool UiInput::ToControllers(const SDL_Event& event) {
  if (_controllers == nullptr || (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP)) return false;
  ControllerButton button = ControllerButton::Count;
  switch (event.key.keysym.sym) {
    case SDLK_UP:
      button = ControllerButton::DPadUp;
      break;
    case SDLK_DOWN:
      button = ControllerButton::DPadDown;
      break;
    case SDLK_LEFT:
      button = ControllerButton::DPadLeft;
      break;
    case SDLK_RIGHT:
      button = ControllerButton::DPadRight;
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      button = ControllerButton::A;
      break;
    default:
      return false;
  }
  // A key let go counts whoever holds the keys now.
  if (event.type == SDL_KEYUP) {
    // Released without checking the capture first, so a button pressed during a capture does not
    // stay down when the capture ends before the key is let go.
    _controllers->Release(button, ControllerInput::kKeyboard);
    return _controllers->captured();
  }
  if (!_controllers->captured()) return false;
  // Auto-repeat is swallowed without a second press, since the button is already down.
  if (event.key.repeat == 0) _controllers->Press(button, ControllerInput::kKeyboard);
  return true;
}

void UiInput::HandleEvent(const SDL_Event& event) {
  if (ToControllers(event)) return;
  const float width = static_cast<float>(_renderer.Width());
  const float height = static_cast<float>(_renderer.Height());
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as fingers too; their mouse copies are left out.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        _events.PointerDown(FromWindow(event.button.windowID, event.button.x, event.button.y));
      } else {
        _events.PointerUp(FromWindow(event.button.windowID, event.button.x, event.button.y));
      }
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      _events.PointerMove(FromWindow(event.motion.windowID, event.motion.x, event.motion.y));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives touches as fractions from the top-left, so y is flipped: (0.25, 0.25) on a 1280
      // by 720 output is (320, 540).
      const Vec2 at{event.tfinger.x * width, (1.f - event.tfinger.y) * height};
      const int pointer = FingerPointer(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        _events.PointerDown(at, pointer);
      } else if (event.type == SDL_FINGERMOTION) {
        _events.PointerMove(at, pointer);
      } else {
        _events.PointerUp(at, pointer);
        // Forgotten only after PointerUp has used the number, which frees it for later touches.
        _fingers.erase(event.tfinger.fingerId);
      }
      return;
    }
    case SDL_KEYDOWN: {
      const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
      switch (event.key.keysym.sym) {
        case SDLK_UP:
          _events.Key(NavigationKey::Up);
          return;
        case SDLK_DOWN:
          _events.Key(NavigationKey::Down);
          return;
        case SDLK_LEFT:
          _events.Key(NavigationKey::Left);
          return;
        case SDLK_RIGHT:
          _events.Key(NavigationKey::Right);
          return;
        case SDLK_TAB:
          _events.Key(NavigationKey::Tab, shift);
          return;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
          // Holding the key submits once, and Escape likewise cancels once, while the arrows and
          // Tab do follow auto-repeat.
          if (event.key.repeat == 0) _events.Key(NavigationKey::Submit);
          return;
        case SDLK_ESCAPE:
          if (event.key.repeat == 0) _events.Key(NavigationKey::Cancel);
          return;
        default:
          return;
      }
    }
    default:
      return;
  }
}

}  // namespace vellomar
