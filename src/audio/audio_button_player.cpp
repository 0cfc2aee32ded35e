#include "audio/audio_button_player.h"

#include "audio/audio_service.h"

namespace vellomar {

void AudioButtonPlayer::Awake() { _audioService = ServiceProvider::GetService<AudioService>(); }

void AudioButtonPlayer::PlayIfSet(const AudioName& name) {
  if (name && _audioService != nullptr) _audioService->Play2D(name);
}

void AudioButtonPlayer::OnSelect(const BaseEventData&) { PlayIfSet(AudioNameSelected); }
void AudioButtonPlayer::OnPointerClick(const PointerEventData&) { PlayIfSet(AudioNameClicked); }
void AudioButtonPlayer::OnSubmit(const BaseEventData&) { PlayIfSet(AudioNameClicked); }

}  // namespace vellomar
