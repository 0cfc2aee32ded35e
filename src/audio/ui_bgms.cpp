/*
 * Checks the two UI states every frame and switches between the menu and gameplay tracks,
 * remembering in CurrentAudio which was started last so that it isn't started again. With neither
 * state active, nothing is stopped.
 */
#include "audio/ui_bgms.h"

#include "audio/audio_service.h"
#include "ui_states/ui_state_service.h"

namespace vellomar {

// The copy takes the settings only: its services are looked up in its own Awake, and its track
// state starts uninitialized.
UIBGMs::UIBGMs(const UIBGMs& other)
    : Cloneable<UIBGMs>(other),
      BGM_mainmenu(other.BGM_mainmenu),
      BGM_gameplay(other.BGM_gameplay),
      mainmenu(other.mainmenu),
      gameplay(other.gameplay) {}

void UIBGMs::Awake() {
  _uiStateService = ServiceProvider::GetService<UIStateService>();
  _audioService = ServiceProvider::GetService<AudioService>();
}

void UIBGMs::Update() { CheckAudioSource(); }

void UIBGMs::CheckAudioSource() {
  if (_uiStateService == nullptr || _audioService == nullptr) return;
  const bool menuActive = _uiStateService->IsStateActive(mainmenu);
  const bool gameplayActive = _uiStateService->IsStateActive(gameplay);
  // While both states are active the track playing stays: switching on each check would
  // restart the music every frame.
  const bool keepGameplay = CurrentAudio == CurrentAudio::GAMEPLAY && gameplayActive;
  // If both states are active before a track has started, the menu wins.
  if (menuActive && CurrentAudio != CurrentAudio::MAIN_MENU && !keepGameplay) {
    _audioService->Stop(BGM_gameplay);
    _audioService->Play2D(BGM_mainmenu);
    CurrentAudio = CurrentAudio::MAIN_MENU;
  } else if (gameplayActive && CurrentAudio != CurrentAudio::GAMEPLAY && !menuActive) {
    _audioService->Stop(BGM_mainmenu);
    _audioService->Play2D(BGM_gameplay);
    CurrentAudio = CurrentAudio::GAMEPLAY;
  }
}

}  // namespace vellomar
