/*
 * Picks the block panel that suits the screen, has it lay out the level when a match loads, and
 * watches it during play. A panel with no active blocks left wins the match; when the match
 * signals that the level is finished, the count of remaining blocks is sent back to it. Both
 * depend on a load having chosen the panel first.
 */
#include "game/match/block_system.h"

#include <string>

#include "framework/core/check.h"
#include "game/match/match_service.h"
#include "game/match/ui_block_area_fitter.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/ui/screen.h"

namespace vellomar {

void BlockSystem::Awake() {
  _matchService = ServiceProvider::GetService<MatchService>();
  _matchService->OnMatchLoad.Register<&BlockSystem::OnMatchLoad>(*this);
  _matchService->OnLevelFinished.Register<&BlockSystem::OnMatchFinished>(*this);
}

void BlockSystem::OnDestroy() {
  if (_matchService == nullptr) return;
  _matchService->OnMatchLoad.Unregister<&BlockSystem::OnMatchLoad>(*this);
  _matchService->OnLevelFinished.Unregister<&BlockSystem::OnMatchFinished>(*this);
}

void BlockSystem::RemapReferences(const CloneContext& context) {
  context.Remap(BlockAreaFitter4x3);
  context.Remap(BlockAreaFitter16x9);
}

// Equality goes to the 4x3 panel. The result is null when the matching panel was not set, which
// the caller checks.
UIBlockAreaFitter* BlockSystem::PanelFor(int screenWidth, int screenHeight) const {
  const bool squarish =
      static_cast<float>(screenWidth) * kSquarishHeightPerWidth >= static_cast<float>(screenHeight);
  return squarish ? BlockAreaFitter4x3 : BlockAreaFitter16x9;
}

void BlockSystem::OnMatchLoad() {
  UIBlockAreaFitter* chosen = PanelFor(Screen::width(), Screen::height());
  VM_FAIL_COND_MSG(chosen == nullptr, "BlockSystem has no block panel for a " +
                                          std::to_string(Screen::width()) + " x " +
                                          std::to_string(Screen::height()) + " screen.");
  const LevelEntity* level = _matchService->CurrentLevel();
  VM_FAIL_COND_MSG(level == nullptr, "BlockSystem: the match was loaded without a level.");

  UIBlockAreaFitter* other = chosen == BlockAreaFitter4x3 ? BlockAreaFitter16x9 : BlockAreaFitter4x3;
  // Both fields may name the same panel; the second test keeps it from being cleaned and switched
  // off just before it is loaded.
  if (other != nullptr && other != chosen) {
    other->CleanLevel();
    other->gameObject().SetActive(false);
  }
  chosen->gameObject().SetActive(true);
  _blockAreaFitter = chosen;
  _blockAreaFitter->Load(*level);
}

void BlockSystem::Update() {
  // No panel is chosen until the first load, so frames before it do nothing.
  if (_blockAreaFitter == nullptr || _matchService->MatchState() != MatchState::PLAYING) return;
  // Polled per frame instead of on each break, so a chain of explosions, which runs within one
  // call, is complete before the match can end.
  if (!_blockAreaFitter->HasActiveBlocks()) _matchService->EndMatch(MatchResult::WonGold, 3);
}

void BlockSystem::OnMatchFinished() {
  VM_FAIL_COND_MSG(_blockAreaFitter == nullptr,
                   "BlockSystem: the lives ran out before any level was laid out.");
  _matchService->DispatchLevelCompleted(_blockAreaFitter->GetBlocksRemainingInLevel());
}

}  // namespace vellomar
