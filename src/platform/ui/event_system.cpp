#include "platform/ui/event_system.h"

#include <algorithm>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace vellomar {
namespace {

// Depth first in hierarchy order over active objects: later hits are drawn on top. A raycast
// visits every element, so it tests the rectangle first and looks for a graphic only on a hit,
// without allocating.
void RaycastSubtree(const Transform& node, Vec2 world, GameObject*& topmost) {
  GameObject& object = node.gameObject();
  if (!object.activeInHierarchy()) return;
  const auto* rect = dynamic_cast<const RectTransform*>(&node);
  if (rect != nullptr && rect->ContainsWorldPoint(world)) {
    for (int i = 0; i < object.componentCount(); ++i) {
      const auto* graphic = dynamic_cast<const Graphic*>(&object.GetComponentAt(i));
      if (graphic != nullptr && graphic->isActiveAndEnabled() && graphic->raycastTarget()) {
        topmost = &object;
        break;
      }
    }
  }
  for (const Transform* child : node.children()) RaycastSubtree(*child, world, topmost);
}

// The object and its parents up to the root, into `chain` (cleared first, its capacity kept).
void ParentChain(GameObject* object, std::vector<GameObject*>& chain) {
  chain.clear();
  for (Transform* at = object ? &object->transform() : nullptr; at != nullptr; at = at->parent()) {
    chain.push_back(&at->gameObject());
  }
}

Vec2 WorldCenter(const Selectable& selectable) {
  if (const auto* rect = dynamic_cast<const RectTransform*>(&selectable.transform())) {
    const auto corners = rect->GetWorldCorners();
    return (corners[0].xy() + corners[2].xy()) * 0.5f;
  }
  return selectable.transform().position().xy();
}

}  // namespace

EventSystem& EventSystem::Install(Scene& scene) {
  if (EventSystem* existing = scene.GetSystem<EventSystem>()) return *existing;
  EventSystem& system = scene.AddSystem<EventSystem>(scene);
  scene.AddFrameSystem(system, FrameOrder::UIEvents);
  // Canvases enabled before the system existed; later ones add themselves.
  for (Canvas* canvas : scene.FindObjectsOfType<Canvas>(false)) {
    if (canvas->isActiveAndEnabled()) system.AddCanvas(*canvas);
  }
  return system;
}

void EventSystem::AddCanvas(Canvas& canvas) {
  RemoveCanvas(canvas);
  const auto after = std::upper_bound(_canvases.begin(), _canvases.end(), canvas.sortingOrder(),
                                      [](int order, const Canvas* c) { return order < c->sortingOrder(); });
  _canvases.insert(after, &canvas);
}

void EventSystem::RemoveCanvas(const Canvas& canvas) { std::erase(_canvases, &canvas); }

EventSystem::Hit EventSystem::Raycast(Vec2 screenPosition) const {
  Hit hit;
  for (Canvas* canvas : _canvases) {
    GameObject* topmost = nullptr;
    RaycastSubtree(canvas->transform(), canvas->ScreenToWorld(screenPosition), topmost);
    if (topmost != nullptr) hit = {topmost, canvas};
    if (hit.canvas == nullptr) hit.canvas = canvas;
  }
  return hit;
}

GameObject* EventSystem::RaycastTopmost(Vec2 screenPosition) const { return Raycast(screenPosition).object; }

const PointerEventData& EventSystem::Pointer(int pointerId) {
  PointerEventData& data = _pointers[pointerId];
  data.pointerId = pointerId;
  return data;
}

void EventSystem::UpdateHover(PointerEventData& data, GameObject* hovered) {
  if (data.pointerEnter == hovered) return;
  // The chains reuse the system's buffers, so a tap allocates nothing once they have grown; they
  // are moved out while the handlers run, so a handler that moves a pointer again gets its own.
  std::vector<GameObject*> oldChain = std::move(_oldHoverChain);
  std::vector<GameObject*> newChain = std::move(_newHoverChain);
  ParentChain(data.pointerEnter, oldChain);
  ParentChain(hovered, newChain);
  // Objects under both the old and the new hover keep it: exit and enter only the rest.
  auto inChain = [](const std::vector<GameObject*>& chain, GameObject* object) {
    return std::find(chain.begin(), chain.end(), object) != chain.end();
  };
  data.pointerEnter = hovered;
  for (GameObject* object : oldChain) {
    if (inChain(newChain, object)) break;
    data.selectedObject = object;
    ExecuteEvent<IPointerExitHandler>(object, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  }
  for (GameObject* object : newChain) {
    if (inChain(oldChain, object)) break;
    data.selectedObject = object;
    ExecuteEvent<IPointerEnterHandler>(object, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
  }
  _oldHoverChain = std::move(oldChain);
  _newHoverChain = std::move(newChain);
}

void EventSystem::PointerDown(Vec2 position, int pointerId) {
  ForgetVanished();
  PointerEventData& data = _pointers[pointerId];
  if (data.pressed) PointerUp(data.position, pointerId);  // a lost release: finish the old press
  data.pointerId = pointerId;
  data.delta = position - data.position;
  data.position = position;
  data.pressPosition = position;
  data.pressed = true;
  data.dragging = false;
  const Hit hit = Raycast(position);
  if (hit.canvas != nullptr) data.worldPosition = hit.canvas->ScreenToWorld(position);
  UpdateHover(data, hit.object);

  // Pressing elsewhere than the selection clears it; a Selectable pressed selects itself.
  if (FindEventHandler<ISelectHandler>(hit.object) != _selected) SetSelectedGameObject(nullptr);

  GameObject* press = FindEventHandler<IPointerDownHandler>(hit.object);
  data.rawPointerPress = hit.object;
  data.pointerPress = press;
  data.pointerDrag = FindEventHandler<IDragHandler>(hit.object);
  if (press != nullptr) {
    data.selectedObject = press;
    ExecuteEvent<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  } else {
    data.pointerPress = FindEventHandler<IPointerClickHandler>(hit.object);
  }
}

void EventSystem::PointerMove(Vec2 position, int pointerId) {
  ForgetVanished();
  PointerEventData& data = _pointers[pointerId];
  data.pointerId = pointerId;
  data.delta = position - data.position;
  data.position = position;
  const Hit hit = Raycast(position);
  if (hit.canvas != nullptr) data.worldPosition = hit.canvas->ScreenToWorld(position);
  UpdateHover(data, hit.object);
  if (!data.pressed || data.pointerDrag == nullptr) return;

  if (!data.dragging && (position - data.pressPosition).Length() >= _dragThreshold) {
    data.dragging = true;
    data.selectedObject = data.pointerDrag;
    ExecuteEvent<IBeginDragHandler>(data.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    // A drag taken by another object than the pressed one ends that press without a click.
    if (data.pointerPress != nullptr && data.pointerPress != data.pointerDrag) {
      data.selectedObject = data.pointerPress;
      ExecuteEvent<IPointerUpHandler>(data.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      data.pointerPress = nullptr;
    }
  }
  if (data.dragging && data.pointerDrag != nullptr) {
    data.selectedObject = data.pointerDrag;
    ExecuteEvent<IDragHandler>(data.pointerDrag, [&](IDragHandler& h) { h.OnDrag(data); });
  }
}

void EventSystem::PointerUp(Vec2 position, int pointerId) {
  PointerEventData& data = _pointers[pointerId];
  if (!(data.position == position)) {
    PointerMove(position, pointerId);
  } else {
    ForgetVanished();
  }
  if (!data.pressed) return;
  const Hit hit = Raycast(position);
  GameObject* press = data.pointerPress;
  if (press != nullptr) {
    data.selectedObject = press;
    ExecuteEvent<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (press == FindEventHandler<IPointerClickHandler>(hit.object)) {
      ExecuteEvent<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
  }
  if (data.dragging && data.pointerDrag != nullptr) {
    data.selectedObject = data.pointerDrag;
    ExecuteEvent<IEndDragHandler>(data.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
  data.pressed = false;
  data.dragging = false;
  data.pointerPress = nullptr;
  data.pointerDrag = nullptr;
  data.rawPointerPress = nullptr;
  // A finger that lifts hovers nothing any more; the mouse stays where it is.
  if (pointerId != PointerEventData::kMousePointerId) UpdateHover(data, nullptr);
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  VM_WARN_FAIL_COND_MSG(_changingSelection, "Selection change ignored: another selection change is running");
  ForgetVanished();
  if (object == _selected) return;
  _changingSelection = true;
  BaseEventData data;
  if (_selected != nullptr) {
    data.selectedObject = _selected;
    ExecuteEvent<IDeselectHandler>(_selected, [&](IDeselectHandler& h) { h.OnDeselect(data); });
  }
  _selected = object;
  if (_selected != nullptr) {
    data.selectedObject = _selected;
    ExecuteEvent<ISelectHandler>(_selected, [&](ISelectHandler& h) { h.OnSelect(data); });
  }
  _changingSelection = false;
}

std::vector<Selectable*> EventSystem::NavigableSelectables() const {
  std::vector<Selectable*> result;
  for (const Canvas* canvas : _canvases) {
    for (Selectable* selectable : canvas->gameObject().GetComponentsInChildren<Selectable>(false)) {
      if (selectable->IsInteractable()) result.push_back(selectable);
    }
  }
  return result;
}

void EventSystem::Key(NavigationKey key, bool shift) {
  ForgetVanished();
  if (key == NavigationKey::Cancel) {
    for (auto it = _backButtons.rbegin(); it != _backButtons.rend(); ++it) {
      GameObject* button = *it;
      const auto* selectable = button->GetComponent<Selectable>();
      if (!button->activeInHierarchy() || selectable == nullptr || !selectable->IsInteractable()) continue;
      BaseEventData data;
      data.selectedObject = button;
      ExecuteEvent<ISubmitHandler>(button, [&](ISubmitHandler& h) { h.OnSubmit(data); });
      return;
    }
    OnBack.Invoke();
    return;
  }
  if (key == NavigationKey::Submit) {
    if (_selected == nullptr || _selected->destroyed() || !_selected->activeInHierarchy()) return;
    BaseEventData data;
    data.selectedObject = _selected;
    ExecuteEvent<ISubmitHandler>(_selected, [&](ISubmitHandler& h) { h.OnSubmit(data); });
    return;
  }
  Navigate(key, shift);
}

void EventSystem::AddBackButton(GameObject& button) {
  RemoveBackButton(button);
  _backButtons.push_back(&button);
}

void EventSystem::RemoveBackButton(const GameObject& button) { std::erase(_backButtons, &button); }

void EventSystem::Navigate(NavigationKey key, bool shift) {
  const std::vector<Selectable*> candidates = NavigableSelectables();
  if (candidates.empty()) return;
  const auto current = std::find_if(candidates.begin(), candidates.end(),
                                    [this](Selectable* s) { return &s->gameObject() == _selected; });
  if (current == candidates.end()) {
    // Nothing (navigable) selected yet: the first control, or the last for a backwards Tab.
    const bool backwards = key == NavigationKey::Tab && shift;
    SetSelectedGameObject(&(backwards ? candidates.back() : candidates.front())->gameObject());
    return;
  }
  if (key == NavigationKey::Tab) {
    const auto count = static_cast<std::ptrdiff_t>(candidates.size());
    const std::ptrdiff_t index = current - candidates.begin();
    const std::ptrdiff_t next = (index + (shift ? count - 1 : 1)) % count;
    SetSelectedGameObject(&candidates[static_cast<size_t>(next)]->gameObject());
    return;
  }
  const Vec2 direction = key == NavigationKey::Up     ? Vec2{0.f, 1.f}
                         : key == NavigationKey::Down ? Vec2{0.f, -1.f}
                         : key == NavigationKey::Left ? Vec2{-1.f, 0.f}
                                                      : Vec2{1.f, 0.f};
  // The nearest control in the direction, favouring ones straight ahead: the score is the
  // cosine to the direction over the distance.
  const Vec2 from = WorldCenter(**current);
  Selectable* best = nullptr;
  float bestScore = 0.f;
  for (Selectable* candidate : candidates) {
    if (candidate == *current) continue;
    const Vec2 offset = WorldCenter(*candidate) - from;
    const float along = Vec2::Dot(direction, offset);
    if (along <= 0.f) continue;
    const float score = along / offset.SqrLength();
    if (score > bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  if (best != nullptr) SetSelectedGameObject(&best->gameObject());
}

void EventSystem::DropDestroyed(GameObject*& object) {
  if (object != nullptr && object->destroyed()) object = nullptr;
}

void EventSystem::ForgetVanished() {
  // Objects taken out at once (a scene unload, DestroyImmediate) leave no trace to ask, so the
  // held ones are looked for in the hierarchy by address, never dereferenced until found. The
  // lists are kept from event to event: a drag sends one every frame.
  std::vector<GameObject**>& held = _heldScratch;
  held.clear();
  if (_selected != nullptr) held.push_back(&_selected);
  for (auto& [id, data] : _pointers) {
    for (GameObject** slot :
         {&data.pointerEnter, &data.pointerPress, &data.pointerDrag, &data.rawPointerPress}) {
      if (*slot != nullptr) held.push_back(slot);
    }
  }
  if (held.empty()) return;
  std::vector<bool>& found = _foundScratch;
  found.assign(held.size(), false);
  size_t remaining = held.size();
  _scene.VisitHierarchy([&](GameObject& object) {
    for (size_t i = 0; i < held.size(); ++i) {
      if (!found[i] && *held[i] == &object) {
        found[i] = true;
        --remaining;
      }
    }
    return remaining > 0;
  });
  for (size_t i = 0; i < held.size(); ++i) {
    if (!found[i]) *held[i] = nullptr;
  }
}

void EventSystem::EndOfFrame() {
  // Runs before the frame's destroys are carried out, while doomed objects can still be asked.
  if (_selected != nullptr && _selected->destroyed()) _selected = nullptr;
  for (auto& [id, data] : _pointers) {
    DropDestroyed(data.pointerEnter);
    DropDestroyed(data.pointerPress);
    DropDestroyed(data.pointerDrag);
    DropDestroyed(data.rawPointerPress);
    data.selectedObject = nullptr;
  }
}

void EventSystem::Reset() {
  _pointers.clear();
  _selected = nullptr;
}

}  // namespace vellomar
