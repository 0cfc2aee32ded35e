/*
 * Simulates a tap on one object and reports in words why it could not be made. The checks run from
 * cheap lookups to a raycast, and each failure returns before any event is sent. Only when the
 * raycast at the object's centre leads back to the expected click handler are the press and the
 * release sent, both at that same point.
 */
#include "platform/ui/finger_click.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/rect_transform.h"

namespace vellomar {

namespace {
std::string NameOf(const GameObject* object) { return object ? "'" + object->name() + "'" : "nothing"; }
}  // namespace

std::optional<std::string> FingerClick(GameObject& target) {
  // Named only when the click fails: the bot clicks in play, where nothing may allocate.
  const auto name = [&target] { return NameOf(&target); };
  auto* rect = dynamic_cast<RectTransform*>(&target.transform());
  Canvas* canvas = target.GetComponentInParent<Canvas>();
  if (rect == nullptr || canvas == nullptr) return name() + " is not on a canvas";
  EventSystem* events = target.scene().GetSystem<EventSystem>();
  if (events == nullptr) return std::string("the scene has no event system");
  // The handler may sit on an ancestor: for a label inside a button, the button is the click
  // target.
  GameObject* clickTarget = FindEventHandler<IPointerClickHandler>(&target);
  if (clickTarget == nullptr) return name() + " takes no clicks";
  if (const Button* button = clickTarget->GetComponent<Button>(); button && !button->IsInteractable())
    return name() + " is not interactable";
  // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre even when the
  // rectangle is turned.
  const auto corners = rect->GetWorldCorners();
  const Vec2 screen = canvas->WorldToScreen((corners[0].xy() + corners[2].xy()) * 0.5f);
  GameObject* topmost = events->RaycastTopmost(screen);
  // Handlers are compared, not objects, so a child drawn over its own button does not count as
  // covering it. A raycast that hits nothing yields a null handler and fails here too.
  if (FindEventHandler<IPointerClickHandler>(topmost) != clickTarget)
    return name() + " is covered by " + NameOf(topmost);
  events->PointerDown(screen);
  events->PointerUp(screen);
  return std::nullopt;
}

}  // namespace vellomar
