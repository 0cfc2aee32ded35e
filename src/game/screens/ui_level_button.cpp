/*
 * Shows one level from the save and starts it on a click. Setup stores world and level and derives
 * number, lock, medal and stars from the saved results; OnLevelSelected later hands the stored
 * pair to the match service. Setup and Awake can come in either order, so both go through
 * FindServices.
 */
#include "game/screens/ui_level_button.h"

#include <string>

#include "framework/core/service_provider.h"
#include "game/data/match_result.h"
#include "game/data/save_service.h"
#include "game/match/match_service.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace vellomar {
namespace {

// Any medal opens the next level.
bool HasMedal(MatchResult result) { return Stars(result) > 0; }

}  // namespace

UILevelButton::UILevelButton(const UILevelButton& other)
    : Cloneable(other),
      LevelText(other.LevelText),
      BtnSelectLevel(other.BtnSelectLevel),
      StarObjects(other.StarObjects),
      LockObject(other.LockObject),
      MedalObject(other.MedalObject) {}

void UILevelButton::Awake() {
  FindServices();
  if (BtnSelectLevel != nullptr) BtnSelectLevel->onClick.Register<&UILevelButton::OnLevelSelected>(*this);
}

// A button cloned while the screen is being shown is set up before it wakes.
void UILevelButton::FindServices() {
  // Looked up just while null, so calling this again on every Setup costs no further search once
  // found.
  if (_matchService == nullptr) _matchService = ServiceProvider::GetService<MatchService>();
  if (_saveService == nullptr) _saveService = ServiceProvider::GetService<SaveService>();
}

void UILevelButton::OnDestroy() {
  if (BtnSelectLevel != nullptr) BtnSelectLevel->onClick.Unregister<&UILevelButton::OnLevelSelected>(*this);
}

void UILevelButton::RemapReferences(const CloneContext& context) {
  context.Remap(LevelText);
  context.Remap(BtnSelectLevel);
  for (GameObject*& star : StarObjects) context.Remap(star);
  context.Remap(LockObject);
  context.Remap(MedalObject);
}

bool UILevelButton::IsLevelOpen(const SaveService& save, int world, int level) {
  // Level (1, 3) depends on the medal of (1, 2), and (1, 0) on the last level of world 0. Level
  // (0, 0) has none before it and is open.
  if (level > 0) return HasMedal(save.GetLevelResult(world, level - 1));
  if (world == 0) return true;
  return HasMedal(save.GetLevelResult(world - 1, SaveService::NumberOfLevelsPerWorld - 1));
}

void UILevelButton::Setup(int world, int level) {
  _world = world;
  _level = level;
  // _shownNumber starts at 0, also in a copy, and level 0 shows as 1, so the first Setup writes
  // the label whatever text was cloned with it.
  if (LevelText != nullptr && _shownNumber != level + 1) {
    _shownNumber = level + 1;
    LevelText->SetText(std::to_string(_shownNumber));
  }
  FindServices();
  // Without a save the number is set, but lock, medal and stars stay as they were.
  if (_saveService == nullptr) return;
  const bool open = IsLevelOpen(*_saveService, world, level);
  if (BtnSelectLevel != nullptr) BtnSelectLevel->SetInteractable(open);
  if (LockObject != nullptr) LockObject->SetActive(!open);
  const int stars = Stars(_saveService->GetLevelResult(world, level));
  if (MedalObject != nullptr) MedalObject->SetActive(stars > 0);
  int index = 0;
  for (GameObject* star : StarObjects) {
    // With 2 stars, objects 0 and 1 are active and object 2 is not. An empty entry still counts as
    // a position.
    if (star != nullptr) star->SetActive(index < stars);
    ++index;
  }
}

void UILevelButton::OnLevelSelected() {
  if (_matchService != nullptr) _matchService->LoadMatch(_world, _level);
}

}  // namespace vellomar
