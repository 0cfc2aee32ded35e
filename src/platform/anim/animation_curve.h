#pragma once

#include <initializer_list>
#include <vector>

namespace vellomar {

struct Keyframe {
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;   // slope arriving at the key
  float outTangent = 0.f;  // slope leaving the key
};

// A value over time through keys joined by cubic Hermite segments; held at the first and last
// key's value outside them. Evaluating never allocates.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // From `valueStart` at `timeStart` to `valueEnd` at `timeEnd`, flat at both ends:
  // a + (b - a)(3u² - 2u³).
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return _keys; }
  int length() const { return static_cast<int>(_keys.size()); }
  // Time of the last key; 0 for an empty curve.
  float lastKeyTime() const { return _keys.empty() ? 0.f : _keys.back().time; }

 private:
  void SortKeys();
  std::vector<Keyframe> _keys;
};

}  // namespace vellomar
