/*
 * Shows one world's progress from the save on each activation and opens its levels on a press.
 * Awake wires the button and OnDestroy unwires it, so the handler stays registered while the
 * object is inactive. The services for level and save are looked up again on each activation.
 */
#include "game/screens/ui_world_level.h"

#include <cmath>
#include <string>

#include "framework/core/service_provider.h"
#include "game/data/save_service.h"
#include "game/match/level_service.h"
#include "platform/scene/clone_context.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui_states/ui_state_service.h"
#include "ui_states/ui_states.h"

namespace vellomar {

UIWorldLevel::UIWorldLevel(const UIWorldLevel& other)
    : Cloneable(other),
      WorldNumber(other.WorldNumber),
      WorldProgression(other.WorldProgression),
      BtnWorld(other.BtnWorld),
      ProgressText(other.ProgressText) {}

void UIWorldLevel::Awake() {
  _uiStateService = ServiceProvider::GetService<UIStateService>();
  if (BtnWorld != nullptr) BtnWorld->onClick.Register<&UIWorldLevel::OnBtnWorldClicked>(*this);
}

void UIWorldLevel::OnEnable() {
  _levelService = ServiceProvider::GetService<LevelService>();
  _saveService = ServiceProvider::GetService<SaveService>();
  if (_saveService == nullptr) return;
  const float progression = _saveService->GetWorldProgression(WorldNumber);
  // Set without notifying, so that displaying the progress does not run the slider's change
  // handlers.
  if (WorldProgression != nullptr) WorldProgression->SetValueWithoutNotify(progression);
  // Adding a half before the floor rounds to the nearest whole: 0.426 gives 43, and 0.996 already
  // gives 100.
  const int percent = static_cast<int>(std::floor(progression * 100.f + 0.5f));
  // The stored percentage starts at -1, which no progress from 0 up can equal, so the first
  // activation writes the text and later ones write only a changed number.
  if (ProgressText != nullptr && percent != _shownPercent) {
    ProgressText->SetText(std::to_string(percent) + "%");
    _shownPercent = percent;
  }
}

void UIWorldLevel::OnDestroy() {
  if (BtnWorld != nullptr) BtnWorld->onClick.Unregister<&UIWorldLevel::OnBtnWorldClicked>(*this);
}

void UIWorldLevel::RemapReferences(const CloneContext& context) {
  context.Remap(WorldProgression);
  context.Remap(BtnWorld);
  context.Remap(ProgressText);
}

void UIWorldLevel::OnBtnWorldClicked() {
  if (_levelService == nullptr) _levelService = ServiceProvider::GetService<LevelService>();
  // Set before the state changes, so the world is already chosen when the level selection opens.
  if (_levelService != nullptr) _levelService->SetCurrentWorldNumber(WorldNumber);
  if (_uiStateService != nullptr) _uiStateService->SetState(UIStates::LevelSelect, true);
}

}  // namespace vellomar
