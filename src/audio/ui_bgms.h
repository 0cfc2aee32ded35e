#pragma once

#include "audio/audio_name.h"
#include "audio/current_audio.h"
#include "platform/scene/component.h"
#include "ui_states/ui_state_asset.h"

namespace vellomar {

class AudioService;
class UIStateService;

// Plays the menu track while the menu state is active and the gameplay track while the gameplay
// state is, switching at once. It checks once per frame, so the music follows the screens.
class UIBGMs : public Cloneable<UIBGMs> {
 public:
  UIBGMs() = default;
  UIBGMs(const UIBGMs& other);

  AudioName BGM_mainmenu;
  AudioName BGM_gameplay;
  UIStateAsset mainmenu;
  UIStateAsset gameplay;
  ::vellomar::CurrentAudio CurrentAudio = CurrentAudio::UNINITIALIZED;

  void CheckAudioSource();

  void Awake() override;
  void Update() override;

 private:
  UIStateService* _uiStateService = nullptr;
  AudioService* _audioService = nullptr;
};

}  // namespace vellomar
