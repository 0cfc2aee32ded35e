/*
 * Sends clicks and submits through one check, so neither reaches onClick while the button is not
 * interactable.
 */
#include "platform/ui/button.h"

namespace vellomar {

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::OnSubmit(const BaseEventData&) { Press(); }

}  // namespace vellomar
