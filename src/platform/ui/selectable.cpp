/*
 * Turns pointer and selection events into flags, derives one visual state from them, and tints the
 * target graphic with that state's colour. Event handlers and setters change a flag or setting
 * first and then call ApplyStateColor, which reads the flags afresh through currentSelectionState.
 * The selection itself is held by the scene's event system: Select only asks for it, and the
 * selected flag changes in OnSelect and OnDeselect.
 */
#include "platform/ui/selectable.h"

#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

namespace vellomar {

// The hovered, pressed and selected flags keep their defaults, so a copy of a pressed control
// starts unpressed.
Selectable::Selectable(const Selectable& other)
    : Cloneable(other),
      _interactable(other._interactable),
      _targetGraphic(other._targetGraphic),
      _colors(other._colors) {}

void Selectable::SetInteractable(bool interactable) {
  if (_interactable == interactable) return;
  _interactable = interactable;
  if (!_interactable) {
    // The press is dropped here so that the control does not come back as Pressed when it is made
    // interactable again.
    _pressed = false;
    EventSystem* events = eventSystem();
    if (events != nullptr && events->currentSelectedGameObject() == &gameObject()) {
      events->SetSelectedGameObject(nullptr);
    }
  }
  ApplyStateColor();
}

bool Selectable::IsInteractable() const { return _interactable && isActiveAndEnabled(); }

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // The graphic being let go returns to white, otherwise it would keep the tint of this control's
  // last state.
  if (_targetGraphic != nullptr && _targetGraphic != graphic) _targetGraphic->SetStateTint(Color::White());
  _targetGraphic = graphic;
  ApplyStateColor();
}

void Selectable::SetColors(const ColorBlock& colors) {
  _colors = colors;
  ApplyStateColor();
}

// The order of the tests is the priority. A control both selected and hovered reports Highlighted,
// and one whose pointer left during a press stays Pressed until OnPointerUp.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!_interactable) return SelectionState::Disabled;
  if (_pressed) return SelectionState::Pressed;
  if (_hovered) return SelectionState::Highlighted;
  if (_selected) return SelectionState::Selected;
  return SelectionState::Normal;
}

void Selectable::ApplyStateColor() {
  if (_targetGraphic == nullptr) return;
  switch (currentSelectionState()) {
    case SelectionState::Normal:
      _targetGraphic->SetStateTint(_colors.normalColor);
      break;
    case SelectionState::Highlighted:
      _targetGraphic->SetStateTint(_colors.highlightedColor);
      break;
    case SelectionState::Pressed:
      _targetGraphic->SetStateTint(_colors.pressedColor);
      break;
    case SelectionState::Selected:
      _targetGraphic->SetStateTint(_colors.selectedColor);
      break;
    case SelectionState::Disabled:
      _targetGraphic->SetStateTint(_colors.disabledColor);
      break;
  }
}

EventSystem* Selectable::eventSystem() const { return scene().GetSystem<EventSystem>(); }

void Selectable::Select() {
  if (EventSystem* events = eventSystem()) events->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  _hovered = true;
  ApplyStateColor();
}

void Selectable::OnPointerExit(const PointerEventData&) {
  _hovered = false;
  ApplyStateColor();
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  _pressed = true;
  Select();
  ApplyStateColor();
}

// Unlike OnPointerDown, this has no interactable check, so a release clears the press even if the
// control was disabled in between.
void Selectable::OnPointerUp(const PointerEventData&) {
  _pressed = false;
  ApplyStateColor();
}

void Selectable::OnSelect(const BaseEventData&) {
  _selected = true;
  ApplyStateColor();
}

void Selectable::OnDeselect(const BaseEventData&) {
  _selected = false;
  ApplyStateColor();
}

void Selectable::Awake() {
  // Without an authored target the control tints the picture on its own object.
  if (_targetGraphic == nullptr) _targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyStateColor(); }

// Hover and press are cleared here, so enabling the control again does not show an old pointer
// state. The selected flag is left to OnDeselect.
void Selectable::OnDisable() {
  _hovered = false;
  _pressed = false;
  ApplyStateColor();
}

// Points the copied graphic reference through the clone context, since the copy constructor took
// the original's pointer as it was.
void Selectable::RemapReferences(const CloneContext& context) { context.Remap(_targetGraphic); }

}  // namespace vellomar
