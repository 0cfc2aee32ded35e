#pragma once

#include "platform/scene/component.h"

namespace vellomar {

class AudioMixer;

// Publishes the mixer whose "Master" level the settings screen drives; the scene's own mixer
// when none is set.
class AudioMaster : public Cloneable<AudioMaster> {
 public:
  AudioMixer* Master = nullptr;

  void Awake() override;
};

}  // namespace vellomar
