/*
 * Connects the gameplay screen to the match: drags and power-up clicks go out to the match
 * service, and the current numbers come back as label texts and button states. Awake finds the
 * services and the drag input, then subscribes, and OnDestroy undoes the same subscriptions. The
 * display is polled: Refresh runs on enabling, on every update, at each round start and after a
 * power-up click. The last shown values are kept in the panel so that unchanged labels are left
 * alone.
 */
#include "game/scene/gameplay_panel.h"

#include "framework/core/service_provider.h"
#include "game/data/save_service.h"
#include "game/match/block_system.h"
#include "game/match/drag_input.h"
#include "game/match/match_service.h"
#include "game/match/ui_block_area_fitter.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace vellomar {

// The lookups come before Subscribe, which tests these pointers to decide what to connect. The
// composer must also have set the two buttons by now, as one set later would never be registered.
void GameplayPanel::Awake() {
  _matchService = ServiceProvider::GetService<MatchService>();
  _saveService = ServiceProvider::GetService<SaveService>();
  _gameInput = gameObject().GetComponent<DragInput>();
  Subscribe(true);
}

void GameplayPanel::OnDestroy() { Subscribe(false); }

// Registers and unregisters in one place so the two lists stay matched; a handler added to one
// branch needs its twin in the other. Without a match service nothing is connected at all, which
// is why the drag and click handlers can use _matchService without a test.
void GameplayPanel::Subscribe(bool subscribe) {
  if (_matchService == nullptr) return;
  if (subscribe) {
    _matchService->OnRoundStart.Register<&GameplayPanel::OnRoundStart>(*this);
    _matchService->OnRequestLaunchBall.Register<&GameplayPanel::ResetInput>(*this);
  } else {
    _matchService->OnRoundStart.Unregister<&GameplayPanel::OnRoundStart>(*this);
    _matchService->OnRequestLaunchBall.Unregister<&GameplayPanel::ResetInput>(*this);
  }
  if (_gameInput != nullptr) {
    if (subscribe) {
      _gameInput->OnDragUpdate.Register<&GameplayPanel::OnGameInputUpdate>(*this);
      _gameInput->OnDragEnd.Register<&GameplayPanel::OnGameInputSubmit>(*this);
    } else {
      _gameInput->OnDragUpdate.Unregister<&GameplayPanel::OnGameInputUpdate>(*this);
      _gameInput->OnDragEnd.Unregister<&GameplayPanel::OnGameInputSubmit>(*this);
    }
  }
  if (UsePowerUpThrowBalls != nullptr) {
    if (subscribe)
      UsePowerUpThrowBalls->onClick.Register<&GameplayPanel::OnPowerUpThrowBallsClicked>(*this);
    else
      UsePowerUpThrowBalls->onClick.Unregister<&GameplayPanel::OnPowerUpThrowBallsClicked>(*this);
  }
  if (UsePowerUpSplitBalls != nullptr) {
    if (subscribe)
      UsePowerUpSplitBalls->onClick.Register<&GameplayPanel::OnPowerUpSplitBallsClicked>(*this);
    else
      UsePowerUpSplitBalls->onClick.Unregister<&GameplayPanel::OnPowerUpSplitBallsClicked>(*this);
  }
}

void GameplayPanel::OnEnable() { Refresh(); }
// Polling picks up changes in lives, blocks and stock for which this panel has no event.
void GameplayPanel::Update() { Refresh(); }

void GameplayPanel::OnRoundStart() {
  Refresh();
  ResetInput(0.f);
}

// The launch resets the input too (it follows the launch request), so the paddle's first move
// after it starts from the middle.
void GameplayPanel::ResetInput(float value) {
  if (_gameInput != nullptr) _gameInput->Reset(value);
}

void GameplayPanel::OnGameInputUpdate(float value) { _matchService->DispatchInputDrag(value); }
void GameplayPanel::OnGameInputSubmit(float value) { _matchService->DispatchInputSubmit(value); }

void GameplayPanel::OnPowerUpThrowBallsClicked() {
  _matchService->DispatchUsePowerUp(PowerUp::THROW_BALLS, true);
  // Refreshing at once lets the count and the button follow the click without waiting for the next
  // update.
  Refresh();
}

void GameplayPanel::OnPowerUpSplitBallsClicked() {
  _matchService->DispatchUsePowerUp(PowerUp::SPLIT_BALLS, true);
  Refresh();
}

void GameplayPanel::Show(Text* label, const char* prefix, int value, int& shown) {
  // The remembered values start at -1, so a first value of 0 still differs and is written, for
  // example as "Lives 0". The value is remembered even when there is no label.
  if (value == shown) return;
  shown = value;
  if (label != nullptr) label->SetText(prefix + std::to_string(value));
}

void GameplayPanel::Refresh() {
  if (_matchService == nullptr || _saveService == nullptr) return;
  const int world = _matchService->CurrentWorldIndex();
  const int level = _matchService->CurrentLevelIndex();
  // World and level share one label, so a change in either rewrites it. The indexes count from 0
  // and the text from 1: world 0, level 4 reads "1 - 5".
  if ((world != _shownWorld || level != _shownLevel) && StageText != nullptr) {
    StageText->SetText(std::to_string(world + 1) + " - " + std::to_string(level + 1));
  }
  _shownWorld = world;
  _shownLevel = level;
  Show(LivesText, "Lives ", _matchService->NumberOfLifes(), _shownLives);
  // The block system or its fitter may be absent, and the count then shows as 0.
  const UIBlockAreaFitter* panel = Blocks != nullptr ? Blocks->blockAreaFitter() : nullptr;
  Show(BlocksText, "Blocks ", panel != nullptr ? panel->StandingBlocks() : 0, _shownBlocks);
  const PlayerGameData& data = _saveService->PlayerData;
  const int throwStock = data.powerupinstantquantity();
  const int splitStock = data.powerupmultiplequantity();
  Show(TxtThrowBallPowerUpQuantity, "Throw x", throwStock, _shownThrow);
  Show(TxtSplitBallPowerUpQuantity, "Split x", splitStock, _shownSplit);
  // Only with balls in play: a split with none would spend the stock on nothing, and balls
  // thrown while the ball waits on the paddle would fall through a round that has not begun.
  const bool playing = _matchService->MatchState() == MatchState::PLAYING;
  // Set on every refresh, not only when the stock changes, because the match state can change
  // while the stock stays the same. A stock of 2 enables the button in PLAYING and in no other
  // state.
  if (UsePowerUpThrowBalls != nullptr) UsePowerUpThrowBalls->SetInteractable(playing && throwStock > 0);
  if (UsePowerUpSplitBalls != nullptr) UsePowerUpSplitBalls->SetInteractable(playing && splitStock > 0);
}

}  // namespace vellomar
