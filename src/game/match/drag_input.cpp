/*
 * Adds up finger travel between drag events into a clamped value; a press sets the flag without
 * which drags and releases are ignored.
 */
#include "game/match/drag_input.h"

#include <algorithm>

#include "platform/ui/screen.h"

namespace vellomar {

float DragInput::ScreenFraction(const PointerEventData& eventData) {
  // The screen's width is at least one pixel (it refuses other sizes).
  return eventData.position.x / static_cast<float>(Screen::width());
}

void DragInput::OnPointerDown(const PointerEventData& eventData) {
  _isInteractable = true;
  _downPosition = ScreenFraction(eventData);
}

void DragInput::OnDrag(const PointerEventData& eventData) {
  if (!_isInteractable) return;
  const float fraction = ScreenFraction(eventData);
  // At 0.5 with Speed 2, a move from 0.3 to 0.4 of the width gives 0.7.
  _currentPosition = std::clamp(_currentPosition + (fraction - _downPosition) * Speed, 0.f, 1.f);
  // Moves on even when the value is clamped, so turning back at an end takes effect at once.
  _downPosition = fraction;
  OnDragUpdate.Invoke(_currentPosition);
}

void DragInput::OnPointerUp(const PointerEventData& eventData) {
  (void)eventData;
  if (!_isInteractable) return;
  _isInteractable = false;
  OnDragEnd.Invoke(_currentPosition);
}

void DragInput::Reset(float value) {
  (void)value;
  _currentPosition = 0.5f;
  _isInteractable = false;
}

}  // namespace vellomar
