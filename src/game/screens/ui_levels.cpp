/*
 * Fills the pool with one button per level of the current world each time the screen is enabled,
 * and lets every button read its own state through Setup. The same pass finds the button that the
 * panel selects first.
 */
#include "game/screens/ui_levels.h"

#include <string>

#include "framework/core/log.h"
#include "framework/core/service_provider.h"
#include "game/data/save_service.h"
#include "game/match/level_service.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui_states/ui_panel.h"

namespace vellomar {

void UILevels::Awake() {
  _levelService = ServiceProvider::GetService<LevelService>();
  _panel = gameObject().GetComponent<UIPanel>();
  // Kept before OnEnable overwrites FirstSelected, so the fallback is the authored choice and not
  // a button from an earlier showing.
  if (_panel != nullptr) _otherwiseSelected = _panel->FirstSelected;
}

void UILevels::OnEnable() {
  // The template is only the pattern for the clones and must not show as an extra level.
  if (LevelButtons.Template != nullptr) LevelButtons.Template->gameObject().SetActive(false);
  LevelButtons.SetActiveCount(SaveService::NumberOfLevelsPerWorld);
  const int world = _levelService != nullptr ? _levelService->CurrentWorldNumber() : 0;
  Log::Info("UILevels: world " + std::to_string(world));
  if (WorldText != nullptr && _shownWorld != world + 1) {
    _shownWorld = world + 1;
    WorldText->SetText(std::to_string(_shownWorld));
  }
  Selectable* furthest = _otherwiseSelected;
  for (int level = 0; level < LevelButtons.Count(); ++level) {
    UILevelButton& button = *LevelButtons[level];
    // Buttons are named by their number, so scripts and tests can press "Level5".
    std::string name = "Level" + std::to_string(level + 1);
    if (button.gameObject().name() != name) button.gameObject().SetName(std::move(name));
    button.Setup(world, level);
    // Setup has just set this flag, so the order matters. Each open level replaces the one before:
    // with levels 1 to 7 open, Level7 is selected.
    if (button.BtnSelectLevel != nullptr && button.BtnSelectLevel->interactable())
      furthest = button.BtnSelectLevel;
  }
  if (_panel != nullptr) _panel->FirstSelected = furthest;
}

void UILevels::RemapReferences(const CloneContext& context) {
  LevelButtons.RemapReferences(context);
  context.Remap(WorldText);
}

}  // namespace vellomar
