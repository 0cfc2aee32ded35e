/*
 * Plays a button's sounds in 2D through the audio service looked up on waking. Selection plays
 * regardless of the control's state, while click and submit share one sound and first check that
 * the control accepts a press.
 */
#include "audio/audio_button_player.h"

#include "audio/audio_service.h"
#include "platform/scene/game_object.h"
#include "platform/ui/selectable.h"

namespace vellomar {

void AudioButtonPlayer::Awake() { _audioService = ServiceProvider::GetService<AudioService>(); }

void AudioButtonPlayer::PlayIfSet(const AudioName& name) {
  if (name && _audioService != nullptr) _audioService->Play2D(name);
}

void AudioButtonPlayer::OnSelect(const BaseEventData&) { PlayIfSet(AudioNameSelected); }
// A control that is switched off does nothing when pressed, so it makes no sound either.
bool AudioButtonPlayer::ControlAcceptsPress() const {
  // An object with no Selectable has nothing to switch off, so its presses count.
  const Selectable* control = gameObject().GetComponent<Selectable>();
  return control == nullptr || control->IsInteractable();
}

void AudioButtonPlayer::OnPointerClick(const PointerEventData&) {
  if (ControlAcceptsPress()) PlayIfSet(AudioNameClicked);
}

void AudioButtonPlayer::OnSubmit(const BaseEventData&) {
  if (ControlAcceptsPress()) PlayIfSet(AudioNameClicked);
}

}  // namespace vellomar
