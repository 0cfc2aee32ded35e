#pragma once

#include "framework/core/signal.h"
#include "platform/ui/selectable.h"

namespace vellomar {

class RectTransform;

// A value between `minValue` and `maxValue` shown as a bar that fills from the left; pressing or
// dragging on it sets the value from the pointer's horizontal place when it is interactable.
class Slider : public Cloneable<Slider, Selectable>, public IBeginDragHandler, public IDragHandler {
 public:
  Slider() = default;
  // A copy takes the settings; handlers of the original's onValueChanged stay there.
  Slider(const Slider& other);

  // Raised with the new value on every change made through `SetValue` or the pointer.
  Signal<float> onValueChanged;

  float minValue() const { return _minValue; }
  float maxValue() const { return _maxValue; }
  // A maximum below the minimum is refused with a log line.
  void SetRange(float minValue, float maxValue);
  void SetMinValue(float minValue) { SetRange(minValue, _maxValue); }
  void SetMaxValue(float maxValue) { SetRange(_minValue, maxValue); }

  bool wholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool wholeNumbers);

  float value() const { return _value; }
  // Kept within the range (and rounded with whole numbers); notifies when it changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // The value as a fraction of the range, 0 to 1.
  float normalizedValue() const;
  void SetNormalizedValue(float fraction);

  // The bar whose right anchor follows the value, and the optional handle placed at it.
  RectTransform* fillRect() const { return _fillRect; }
  void SetFillRect(RectTransform* fillRect);
  RectTransform* handleRect() const { return _handleRect; }
  void SetHandleRect(RectTransform* handleRect);

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;

  void OnEnable() override;
  void RemapReferences(const CloneContext& context) override;

 private:
  float Clamped(float value) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& eventData);

  float _minValue = 0.f;
  float _maxValue = 1.f;
  bool _wholeNumbers = false;
  float _value = 0.f;
  RectTransform* _fillRect = nullptr;
  RectTransform* _handleRect = nullptr;
};

}  // namespace vellomar
