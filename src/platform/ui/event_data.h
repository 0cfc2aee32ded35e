#pragma once

#include "framework/core/vec.h"

namespace vellomar {

class GameObject;

// What every UI event carries.
struct BaseEventData {
  // The object the event is being sent to.
  GameObject* selectedObject = nullptr;
};

// One pointer (the mouse or a finger) as the event system tracks it. Positions are screen pixels
// with the origin at the bottom left.
struct PointerEventData : BaseEventData {
  static constexpr int kMousePointerId = -1;

  int pointerId = kMousePointerId;
  Vec2 position{};
  Vec2 delta{};  // movement since the previous event of this pointer
  Vec2 pressPosition{};
  Vec2 worldPosition{};  // `position` on the canvas plane
  bool pressed = false;
  bool dragging = false;
  GameObject* pointerEnter = nullptr;     // the topmost hit under the pointer
  GameObject* pointerPress = nullptr;     // what received the press (or would take the click)
  GameObject* pointerDrag = nullptr;      // what receives the drag events
  GameObject* rawPointerPress = nullptr;  // the topmost hit when the press began
};

}  // namespace vellomar
