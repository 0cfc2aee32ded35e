/*
 * Plays one sound when the slider's value changes and another when it is selected, both through
 * the audio service and skipped when the name is empty.
 */
#include "audio/audio_slider.h"

#include "audio/audio_service.h"
#include "framework/core/check.h"
#include "framework/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/slider.h"

namespace vellomar {

void AudioSlider::Awake() {
  _audioService = ServiceProvider::GetService<AudioService>();
  _slider = gameObject().GetComponent<Slider>();
  // This check leaves the method, so the service is fetched before it: without a slider the
  // selection sound can still play.
  VM_WARN_FAIL_COND_MSG(_slider == nullptr,
                        "AudioSlider on " + gameObject().name() + " has no slider to listen to");
  _slider->onValueChanged.Register<&AudioSlider::OnValueChanged>(*this);
}

void AudioSlider::OnDestroy() {
  if (_slider != nullptr) _slider->onValueChanged.Unregister<&AudioSlider::OnValueChanged>(*this);
  _slider = nullptr;
}

void AudioSlider::OnValueChanged(float) {
  if (AudioNameValueChanged && _audioService != nullptr) _audioService->Play2D(AudioNameValueChanged);
}

void AudioSlider::OnSelect(const BaseEventData&) {
  if (AudioNameSelected && _audioService != nullptr) _audioService->Play2D(AudioNameSelected);
}

}  // namespace vellomar
