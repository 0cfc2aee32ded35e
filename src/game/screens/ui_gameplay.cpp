/*
 * Ties the match and the save to the widgets of the gameplay screen, in both directions. Awake
 * looks up the services and registers the handlers, and OnDestroy takes the same registrations
 * back. In between, match signals redraw lives, stage number and pause buttons, while clicks and
 * drags go out as Dispatch calls on the match service. No match state is kept here: each refresh
 * reads the service again, and just the stock numbers last seen are remembered, because Update
 * polls the stock every frame.
 */
#include "game/screens/ui_gameplay.h"

#include <string>

#include "framework/core/check.h"
#include "framework/core/service_provider.h"
#include "game/data/save_service.h"
#include "game/match/drag_input.h"
#include "game/match/match_service.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace vellomar {

// Copies the authored widget pointers, which still point at the original's widgets until
// RemapReferences runs. Services, drag input and shown stocks keep their defaults, so the copy
// finds its own in Awake and writes its stock labels on the first refresh.
UIGameplay::UIGameplay(const UIGameplay& other)
    : Cloneable(other),
      Pause(other.Pause),
      Unpause(other.Unpause),
      OpenInGameStore(other.OpenInGameStore),
      UsePowerUpThrowBalls(other.UsePowerUpThrowBalls),
      UsePowerUpSplitBalls(other.UsePowerUpSplitBalls),
      GetPowerUpAdButton(other.GetPowerUpAdButton),
      TxtThrowBallPowerUpQuantity(other.TxtThrowBallPowerUpQuantity),
      TxtSplitBallPowerUpQuantity(other.TxtSplitBallPowerUpQuantity),
      StageText(other.StageText),
      LiveImgs(other.LiveImgs) {}

void UIGameplay::Awake() {
  _matchService = ServiceProvider::GetService<MatchService>();
  _saveService = ServiceProvider::GetService<SaveService>();
  _matchService->OnRoundStart.Register<&UIGameplay::OnRoundStart>(*this);
  _matchService->OnPauseStatusChanged.Register<&UIGameplay::UpdatePauseVisuals>(*this);
  _gameInput = gameObject().GetComponent<DragInput>();
  if (_gameInput != nullptr) {
    _gameInput->OnDragUpdate.Register<&UIGameplay::OnGameInputUpdate>(*this);
    _gameInput->OnDragEnd.Register<&UIGameplay::OnGameInputSubmit>(*this);
    // The receiver is the DragInput itself, not this screen, so OnDestroy has to unregister with
    // that same object.
    _matchService->OnRequestLaunchBall.Register<&DragInput::Reset>(*_gameInput);
  } else {
    // A missing DragInput is not fatal: the other uses of _gameInput test for null, so buttons and
    // labels keep working.
    Log::Warning("UIGameplay on '" + gameObject().name() +
                 "' has no DragInput: the play area takes no drag.");
  }
  ConnectClicks(true);
}

void UIGameplay::OnDestroy() {
  // Still null when the object is destroyed before Awake ran; nothing was registered then.
  if (_matchService == nullptr) return;
  _matchService->OnRoundStart.Unregister<&UIGameplay::OnRoundStart>(*this);
  _matchService->OnPauseStatusChanged.Unregister<&UIGameplay::UpdatePauseVisuals>(*this);
  if (_gameInput != nullptr) {
    _gameInput->OnDragUpdate.Unregister<&UIGameplay::OnGameInputUpdate>(*this);
    _gameInput->OnDragEnd.Unregister<&UIGameplay::OnGameInputSubmit>(*this);
    _matchService->OnRequestLaunchBall.Unregister<&DragInput::Reset>(*_gameInput);
  }
  ConnectClicks(false);
}

// Registers or unregisters from one list, so the two can't drift apart when a button is added. The
// handler is a template argument of the lambda, which is why the calls spell out operator().
void UIGameplay::ConnectClicks(bool connect) {
  const auto link = [ connect, this ]<auto Method>(Button * button) {
    if (button == nullptr) return;
    if (connect)
      button->onClick.Register<Method>(*this);
    else
      button->onClick.Unregister<Method>(*this);
  };
  link.operator()<&UIGameplay::OnPauseGame>(Pause);
  link.operator()<&UIGameplay::OnPauseGame>(GetPowerUpAdButton);
  link.operator()<&UIGameplay::OnUnpauseGame>(Unpause);
  link.operator()<&UIGameplay::OnPowerUpThrowBallsClicked>(UsePowerUpThrowBalls);
  link.operator()<&UIGameplay::OnPowerUpSplitBallsClicked>(UsePowerUpSplitBalls);
}

void UIGameplay::RemapReferences(const CloneContext& context) {
  // The lists hold the addresses of the members, so that Remap changes the member and not a copy
  // of the pointer. A new widget field needs an entry here as well as in the copy constructor.
  for (Button** button : {&Pause, &Unpause, &OpenInGameStore, &UsePowerUpThrowBalls, &UsePowerUpSplitBalls,
                          &GetPowerUpAdButton})
    context.Remap(*button);
  for (Text** text : {&TxtThrowBallPowerUpQuantity, &TxtSplitBallPowerUpQuantity, &StageText})
    context.Remap(*text);
  for (Image*& image : LiveImgs) context.Remap(image);
}

void UIGameplay::OnEnable() {
  UpdateStageText();
  UpdateThrowBallsStock();
  UpdateSplitBallsStock();
  UpdatePauseVisuals();
  // The screen shows a few frames after the level's first round started (and wakes then the
  // first time): the round's lives and a centred drag must not wait for the next round.
  if (_matchService->MatchState() == MatchState::WAITING) OnRoundStart();
}

// The stock may change elsewhere (a shop, a gift) while the screen is up.
void UIGameplay::Update() {
  UpdateThrowBallsStock();
  UpdateSplitBallsStock();
}

void UIGameplay::UpdateStageText() {
  if (StageText == nullptr) return;
  // Both indices count from zero: world 0, level 4 reads "1 - 5".
  std::string stage = std::to_string(_matchService->CurrentWorldIndex() + 1) + " - " +
                      std::to_string(_matchService->CurrentLevelIndex() + 1);
  if (stage != StageText->text()) StageText->SetText(std::move(stage));
}

void UIGameplay::OnRoundStart() {
  // A level loaded while the screen is already up shows its own number too.
  UpdateStageText();
  const int lives = _matchService->NumberOfLifes();
  for (int i = 0; i < static_cast<int>(LiveImgs.size()); ++i) {
    // With 2 lives and three images, images 0 and 1 are on and image 2 is off. Zero lives turns
    // them all off, and lives beyond the number of images are not shown.
    if (LiveImgs[i] != nullptr) LiveImgs[i]->SetEnabled(i < lives);
  }
  UpdatePauseVisuals();
  if (_gameInput != nullptr) _gameInput->Reset(0.f);
}

// Exactly one of the two buttons is meant to be visible: every state other than PAUSED, waiting
// included, shows Pause.
void UIGameplay::UpdatePauseVisuals() {
  const bool paused = _matchService->MatchState() == MatchState::PAUSED;
  if (Unpause != nullptr) Unpause->gameObject().SetActive(paused);
  if (Pause != nullptr) Pause->gameObject().SetActive(!paused);
}

void UIGameplay::OnGameInputUpdate(float value) { _matchService->DispatchInputDrag(value); }
void UIGameplay::OnGameInputSubmit(float value) { _matchService->DispatchInputSubmit(value); }

void UIGameplay::OnPowerUpThrowBallsClicked() {
  _matchService->DispatchUsePowerUp(PowerUp::THROW_BALLS, true);
  // Read again at once instead of at the next Update. If the stock drops later than this call, the
  // polling in Update picks it up.
  UpdateThrowBallsStock();
}

void UIGameplay::OnPowerUpSplitBallsClicked() {
  _matchService->DispatchUsePowerUp(PowerUp::SPLIT_BALLS, true);
  UpdateSplitBallsStock();
}

// The save names its stocks differently from the screen: powerupinstantquantity belongs to the
// throw-balls button, powerupmultiplequantity to the split-balls one.
void UIGameplay::UpdateThrowBallsStock() {
  UpdateStock(UsePowerUpThrowBalls, TxtThrowBallPowerUpQuantity,
              _saveService->PlayerData.powerupinstantquantity(), _shownThrowBalls);
}

void UIGameplay::UpdateSplitBallsStock() {
  UpdateStock(UsePowerUpSplitBalls, TxtSplitBallPowerUpQuantity,
              _saveService->PlayerData.powerupmultiplequantity(), _shownSplitBalls);
}

// `shown` is the caller's own field, so each label has its own memory. It starts at -1, which
// makes a first stock of 0 count as a change and get written. Going from 3 to 2 sets the label
// once; later frames find 2 equal to 2 and leave the text alone.
void UIGameplay::UpdateStock(Button* button, Text* label, int stock, int& shown) {
  if (button != nullptr) button->SetInteractable(stock > 0);
  if (label != nullptr && stock != shown) label->SetText(std::to_string(stock));
  shown = stock;
}

// The buttons are not swapped here: that is left to UpdatePauseVisuals, which runs when the match
// signals a changed pause status.
void UIGameplay::OnPauseGame() { _matchService->DispatchPauseGame(); }
void UIGameplay::OnUnpauseGame() { _matchService->DispatchUnpauseGame(); }

// Only a match in play pauses (the service refuses otherwise); coming back leaves it paused, so
// the player resumes when ready.
// These reach the component also before its screen first showed (and woke it).
void UIGameplay::OnApplicationFocus(bool focus) {
  if (!focus && _matchService != nullptr) OnPauseGame();
}

void UIGameplay::OnApplicationPause(bool pause) {
  if (pause && _matchService != nullptr) OnPauseGame();
}

}  // namespace vellomar
