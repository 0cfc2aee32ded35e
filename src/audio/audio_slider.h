#pragma once

#include "audio/audio_name.h"
#include "platform/scene/component.h"
#include "platform/ui/event_handlers.h"

namespace vellomar {

class AudioService;
class Slider;

// Sounds of a slider (on the same object): when its value changes and when it gets the selection.
class AudioSlider : public Cloneable<AudioSlider>, public ISelectHandler {
 public:
  AudioSlider() = default;
  AudioSlider(const AudioSlider& other)
      : Cloneable<AudioSlider>(other),
        AudioNameSelected(other.AudioNameSelected),
        AudioNameValueChanged(other.AudioNameValueChanged) {}

  AudioName AudioNameSelected;      // may be empty
  AudioName AudioNameValueChanged;  // may be empty

  void Awake() override;
  void OnDestroy() override;
  void OnSelect(const BaseEventData& eventData) override;

 private:
  void OnValueChanged(float value);
  AudioService* _audioService = nullptr;
  Slider* _slider = nullptr;
};

}  // namespace vellomar
