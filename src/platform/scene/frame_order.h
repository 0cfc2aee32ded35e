#pragma once

namespace vellomar {

// The place of every frame system in a frame, in the order the loop runs them within each of
// its stages (see frame_system.h); one slot per system, so no two ever tie. What each needs of
// the ones before it:
enum class FrameOrder : int {
  Input,             // UiInput: the screen size and the window's events, before anything reads them
  Controllers,       // ControllerInput: held controller directions repeat as UI moves
  Physics,           // PhysicsWorld: steps, then hands out the step's contacts
  UIEvents,          // EventSystem: pointer and keys to the UI; forgets destroyed objects at frame end
  EventService,      // EventServiceDriver: the frame signals of the event service
  AwaitableManager,  // AsyncManager: waits resume after the frame's signal handlers ran
  Rendering,         // RenderSystem: draws last, after every other system's end-of-frame work
};

}  // namespace vellomar
