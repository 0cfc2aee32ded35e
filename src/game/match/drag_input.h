#pragma once

#include "framework/core/signal.h"
#include "platform/scene/component.h"
#include "platform/ui/event_handlers.h"

namespace vellomar {

// Turns a horizontal drag anywhere on its UI element into a value from 0 to 1 that moves by the
// finger's travel as a share of the screen width, times Speed, whatever the press's start.
//
// Expects to sit on a UI element the event system can hit: a RectTransform covering the play
// area with a raycast-target Graphic (an Image, transparent if need be) on it or below it.
class DragInput final : public Cloneable<DragInput>,
                        public IPointerDownHandler,
                        public IDragHandler,
                        public IPointerUpHandler {
 public:
  float Speed = 1.f;  // drag sensitivity

  // With the new value, on every drag movement of a press.
  Signal<float> OnDragUpdate;
  // With the value, when the press ends (a tap without movement too).
  Signal<float> OnDragEnd;

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;

  // Back to the middle, press forgotten; the argument is ignored so that the operation can
  // follow the match's launch request.
  void Reset(float value);

  float currentPosition() const { return _currentPosition; }
  bool isInteractable() const { return _isInteractable; }

 private:
  static float ScreenFraction(const PointerEventData& eventData);

  bool _isInteractable = false;
  float _currentPosition = 0.f;
  float _downPosition = 0.f;
};

}  // namespace vellomar
