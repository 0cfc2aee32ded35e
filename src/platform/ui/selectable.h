#pragma once

#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/ui/event_handlers.h"

namespace vellomar {

class EventSystem;
class Graphic;

// The state colours a Selectable lays over its target graphic.
struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1.f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// A control that can hold the UI selection, with an interactable flag and state colours.
class Selectable : public Cloneable<Selectable>,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  Selectable() = default;
  // Copies the settings, not the pointer or selection state of the original.
  Selectable(const Selectable& other);

  bool interactable() const { return _interactable; }
  // A control made non-interactable also gives up the selection.
  void SetInteractable(bool interactable);
  // Interactable, enabled and on an active object.
  bool IsInteractable() const;

  Graphic* targetGraphic() const { return _targetGraphic; }
  void SetTargetGraphic(Graphic* graphic);

  const ColorBlock& colors() const { return _colors; }
  void SetColors(const ColorBlock& colors);

  SelectionState currentSelectionState() const;
  // Gives this control the UI selection of its scene's event system.
  void Select();

  void OnPointerEnter(const PointerEventData& eventData) override;
  void OnPointerExit(const PointerEventData& eventData) override;
  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnSelect(const BaseEventData& eventData) override;
  void OnDeselect(const BaseEventData& eventData) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const CloneContext& context) override;

 protected:
  EventSystem* eventSystem() const;
  void ApplyStateColor();

 private:
  bool _interactable = true;
  Graphic* _targetGraphic = nullptr;
  ColorBlock _colors{};
  bool _hovered = false;
  bool _pressed = false;
  bool _selected = false;
};

}  // namespace vellomar
