#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/animation_curve.h"
#include "platform/scene/fwd.h"

namespace vellomar {

// What a track drives on its target object. Transform values are local; `Scale` sets x and y
// together. `Custom` calls the track's setter (a colour's alpha, a fill amount).
enum class AnimatedProperty { PositionX, PositionY, PositionZ, Rotation, ScaleX, ScaleY, Scale, Custom };

struct AnimationTrack {
  // Object driven, as a path below the animator's object ("Wheel/Rim"); empty for the object itself.
  std::string path;
  AnimatedProperty property = AnimatedProperty::Rotation;
  AnimationCurve curve;
  // For Custom: receives the target object and the curve's value.
  std::function<void(GameObject&, float)> setter;
};

// A named moment of a clip; the animator raises OnEvent with the name when playback passes it.
struct AnimationEvent {
  float time = 0.f;
  std::string name;
};

// A named animation of known length. Without tracks it is only a length (a splash that waits).
struct AnimationClip {
  std::string name;
  float length = 0.f;  // seconds
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;
};

}  // namespace vellomar
