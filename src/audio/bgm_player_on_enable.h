#pragma once

#include "audio/audio_name.h"
#include "platform/scene/component.h"

namespace vellomar {

// Starts its music (and so stops the rest of the music's layer) at each activation.
class BGMPlayerOnEnable : public Cloneable<BGMPlayerOnEnable> {
 public:
  ::vellomar::AudioName AudioName;

  void OnEnable() override;
};

}  // namespace vellomar
