/*
 * Lets a component opt into pointer, drag, selection and submit events, one interface per event. A
 * release sends up, then click if it still applies, then the end of a running drag.
 */
#pragma once

#include "platform/ui/event_data.h"

namespace vellomar {

// Components take UI events by implementing these; the event system sends an event to every
// component of the target object that implements its interface, in component order.

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  // Also sent mid-drag when a different object takes the drag; that press then gets no click.
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  // Goes to the object found through IDragHandler, so implementing this interface alone starts no
  // drag.
  virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  // A selection change requested from here or from OnDeselect is ignored with a warning, as one is
  // already running.
  virtual void OnSelect(const BaseEventData& eventData) = 0;
};

class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect(const BaseEventData& eventData) = 0;
};

class ISubmitHandler {
 public:
  virtual ~ISubmitHandler() = default;
  // The Cancel key arrives here too, at the latest usable back button, whatever is selected.
  virtual void OnSubmit(const BaseEventData& eventData) = 0;
};

}  // namespace vellomar
