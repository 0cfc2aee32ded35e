#pragma once

#include <map>
#include <vector>

#include "framework/core/signal.h"
#include "framework/core/vec.h"
#include "platform/scene/frame_system.h"
#include "platform/scene/fwd.h"
#include "platform/ui/event_data.h"

namespace vellomar {

class Canvas;
class Selectable;

// Keys the UI navigates with: arrows and Tab move the selection, Submit (Enter, Space) presses
// the selected control, Cancel (Escape) is "back".
enum class NavigationKey { Up, Down, Left, Right, Tab, Submit, Cancel };

// Routes pointer (mouse and touch) and keyboard input to the UI of one scene, and holds the
// current selection. A scene system: `EventSystem::Install(scene)`.
//
// A pointer event goes to the topmost raycast target under the pointer (the last drawn: canvases
// by sorting order, each in hierarchy order), then up the parent chain to the first object with a
// component taking that event. Down goes to the pressed object; moving the pressed pointer past
// `dragThreshold` pixels begins a drag on the first drag handler from the press; up goes to the
// pressed object, and is a click when the click handler under the pointer is the pressed object.
// Objects held across events (pressed, dragged, hovered, selected) are dropped at the end of the
// frame in which they are destroyed, and before each event when they have left the scene at once.
class EventSystem final : public IFrameSystem {
 public:
  explicit EventSystem(Scene& scene) : _scene(scene) {}
  // Adds the system to the scene and to its frame loop; returns the existing one if present.
  static EventSystem& Install(Scene& scene);

  // Screen pixels, origin bottom-left.
  void PointerDown(Vec2 position, int pointerId = PointerEventData::kMousePointerId);
  void PointerMove(Vec2 position, int pointerId = PointerEventData::kMousePointerId);
  // Moves the pointer to `position` first when it is elsewhere.
  void PointerUp(Vec2 position, int pointerId = PointerEventData::kMousePointerId);
  void Key(NavigationKey key, bool shift = false);

  GameObject* currentSelectedGameObject() const { return _selected; }
  // Deselects the old object and selects the new (nullptr clears the selection).
  void SetSelectedGameObject(GameObject* object);

  // The topmost raycast target under a screen point, or nullptr.
  GameObject* RaycastTopmost(Vec2 screenPosition) const;
  // Canvases add themselves while enabled; the later of two with one sorting order is on top.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(const Canvas& canvas);

  // The interactable selectables of the active canvases in hierarchy order.
  std::vector<Selectable*> NavigableSelectables() const;
  // The state of a pointer; a pointer never seen gets its record, with default values.
  const PointerEventData& Pointer(int pointerId = PointerEventData::kMousePointerId);

  float dragThreshold() const { return _dragThreshold; }
  void SetDragThreshold(float pixels) { _dragThreshold = pixels < 0.f ? 0.f : pixels; }

  // Escape: presses the latest active back button (BackKeyButton), else raises OnBack, which
  // screens hook to go back or pause.
  Signal<> OnBack;
  void AddBackButton(GameObject& button);
  void RemoveBackButton(const GameObject& button);
  // Whether the back key does anything now: else a desktop run takes Escape as quitting.
  bool HandlesBack() const { return !_backButtons.empty() || !OnBack.Action.empty(); }

  // Forgets every pointer and the selection (a scene being emptied).
  void Reset();

  void EndOfFrame() override;

 private:
  struct Hit {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
  };
  Hit Raycast(Vec2 screenPosition) const;
  void UpdateHover(PointerEventData& data, GameObject* hovered);
  void Navigate(NavigationKey key, bool shift);
  void DropDestroyed(GameObject*& object);
  void ForgetVanished();

  Scene& _scene;
  std::vector<Canvas*> _canvases;  // enabled canvases, by sorting order
  std::map<int, PointerEventData> _pointers;
  GameObject* _selected = nullptr;
  std::vector<GameObject*> _backButtons;   // active back buttons, in the order they came
  std::vector<GameObject**> _heldScratch;  // ForgetVanished's lists, kept to allocate once
  std::vector<bool> _foundScratch;
  std::vector<GameObject*> _oldHoverChain;  // UpdateHover's chains, kept to allocate once
  std::vector<GameObject*> _newHoverChain;
  bool _changingSelection = false;
  float _dragThreshold = 10.f;
};

}  // namespace vellomar
