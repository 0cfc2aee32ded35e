/*
 * Keeps a number within a range and mirrors it in the anchors of a fill bar and a handle. Value
 * changes, whether from setters, range changes or the pointer, end in Set, which clamps, stores,
 * redraws and then notifies if asked. Pointer events become a fraction of the bar's area and pass
 * through SetNormalizedValue into the same path.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "platform/scene/clone_context.h"
#include "platform/ui/rect_transform.h"

namespace vellomar {

Slider::Slider(const Slider& other)
    : Cloneable(other),
      _minValue(other._minValue),
      _maxValue(other._maxValue),
      _wholeNumbers(other._wholeNumbers),
      _value(other._value),
      _fillRect(other._fillRect),
      _handleRect(other._handleRect) {}

void Slider::SetRange(float minValue, float maxValue) {
  VM_FAIL_COND_MSG(maxValue < minValue, "Slider range refused: maximum below minimum");
  _minValue = minValue;
  _maxValue = maxValue;
  // The stored value is put through the new limits at once. Going from 0..10 to 0..5 with a value
  // of 8 gives 5 and notifies.
  Set(_value, true);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
  _wholeNumbers = wholeNumbers;
  Set(_value, true);
}

// With whole numbers in the range 0..10, 7.6 becomes 8 and 12 becomes 10.
float Slider::Clamped(float value) const {
  const float clamped = std::clamp(value, _minValue, _maxValue);
  return _wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
  const float next = Clamped(value);
  const bool changed = next != _value;
  _value = next;
  // Redrawn even when the value stays the same, because the range may have moved: 5 is half of
  // 0..10 but a quarter of 0..20. It comes before the signal, so handlers find the anchors up to
  // date.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(_value);
}

float Slider::normalizedValue() const {
  const float span = _maxValue - _minValue;
  // An empty range, with minimum equal to maximum, reads as 0 instead of dividing by zero.
  return span > 0.f ? (_value - _minValue) / span : 0.f;
}

void Slider::SetNormalizedValue(float fraction) {
  SetValue(_minValue + (_maxValue - _minValue) * std::clamp(fraction, 0.f, 1.f));
}

void Slider::SetFillRect(RectTransform* fillRect) {
  _fillRect = fillRect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handleRect) {
  _handleRect = handleRect;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float fraction = normalizedValue();
  if (_fillRect != nullptr) _fillRect->SetAnchors({0.f, 0.f}, {fraction, 1.f});
  if (_handleRect != nullptr) _handleRect->SetAnchors({fraction, 0.f}, {fraction, 1.f});
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
  if (!IsInteractable()) return;
  // The value follows the pointer across the area the bar fills: the fill's parent, else the slider.
  const RectTransform* area =
      _fillRect != nullptr ? dynamic_cast<const RectTransform*>(_fillRect->parent()) : nullptr;
  if (area == nullptr) area = dynamic_cast<const RectTransform*>(&transform());
  if (area == nullptr) return;
  const Rect rect = area->rect();
  if (rect.width <= 0.f) return;
  const Vec3 local = area->InverseTransformPoint({eventData.worldPosition.x, eventData.worldPosition.y, 0.f});
  // The offset from the left edge over the width gives the fraction: with xMin -100, width 200 and
  // local x 50 it is 0.75. Places outside the area are clamped to 0 or 1 by SetNormalizedValue.
  SetNormalizedValue((local.x - rect.xMin()) / rect.width);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
  // The base runs first, so the press and the selection request precede any value notification.
  Selectable::OnPointerDown(eventData);
  SetFromPointer(eventData);
}

void Slider::OnBeginDrag(const PointerEventData& eventData) { SetFromPointer(eventData); }

void Slider::OnDrag(const PointerEventData& eventData) { SetFromPointer(eventData); }

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::RemapReferences(const CloneContext& context) {
  Selectable::RemapReferences(context);
  context.Remap(_fillRect);
  context.Remap(_handleRect);
}

}  // namespace vellomar
