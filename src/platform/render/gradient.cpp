/*
 * Sorts the keys once when built, so each evaluation is a binary search for the two keys to blend.
 */
#include "platform/render/gradient.h"

#include <algorithm>

namespace vellomar {

Gradient::Gradient(std::vector<Key> keys) : _keys(std::move(keys)) {
  for (Key& key : _keys) key.time = std::clamp(key.time, 0.f, 1.f);
  // Stable, so keys sharing a time keep their given order and form a hard step.
  std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
  if (_keys.empty()) return Color::White();
  if (time <= _keys.front().time) return _keys.front().color;
  if (time >= _keys.back().time) return _keys.back().color;
  const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                     [](float t, const Key& key) { return t < key.time; });
  // The returns above leave a key on both sides: with keys at 0.2 and 0.6, time 0.5 blends 0.75 of
  // the way.
  const Key& after = *next;
  const Key& before = *(next - 1);
  const float span = after.time - before.time;
  return span <= 0.f ? after.color : Lerp(before.color, after.color, (time - before.time) / span);
}

}  // namespace vellomar
