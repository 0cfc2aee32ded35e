#pragma once

#include <vector>

#include "framework/scene/application_events.h"
#include "platform/scene/component.h"

namespace vellomar {

class Button;
class DragInput;
class Image;
class MatchService;
class SaveService;
class Text;

// The gameplay screen over the play area: stage number, lives, the stock power-up buttons, pause
// and resume, and the drag area (the DragInput on the same object) whose moves go to the match.
// A match in play is paused when the window loses focus or the game goes to the background; it
// stays paused until the player resumes.
class UIGameplay : public Cloneable<UIGameplay>, public IApplicationEvents {
 public:
  UIGameplay() = default;
  UIGameplay(const UIGameplay& other);

  Button* Pause = nullptr;
  Button* Unpause = nullptr;
  Button* OpenInGameStore = nullptr;  // its action is authored
  Button* UsePowerUpThrowBalls = nullptr;
  Button* UsePowerUpSplitBalls = nullptr;
  // Set by whoever places the rewarded power-up offer; its press pauses the match.
  Button* GetPowerUpAdButton = nullptr;
  Text* TxtThrowBallPowerUpQuantity = nullptr;
  Text* TxtSplitBallPowerUpQuantity = nullptr;
  Text* StageText = nullptr;
  std::vector<Image*> LiveImgs;

  // Public for authored button events too.
  void OnPauseGame();
  void OnUnpauseGame();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const CloneContext& context) override;

  void OnApplicationFocus(bool focus) override;
  void OnApplicationPause(bool pause) override;
  void OnApplicationQuit() override {}

 private:
  void OnRoundStart();
  void UpdateStageText();
  void UpdatePauseVisuals();
  void OnGameInputUpdate(float value);
  void OnGameInputSubmit(float value);
  void OnPowerUpThrowBallsClicked();
  void OnPowerUpSplitBallsClicked();
  void UpdateThrowBallsStock();
  void UpdateSplitBallsStock();
  void UpdateStock(Button* button, Text* label, int stock, int& shown);
  void ConnectClicks(bool connect);

  DragInput* _gameInput = nullptr;
  MatchService* _matchService = nullptr;
  SaveService* _saveService = nullptr;
  // The stock each label shows, so a label is formatted only when its value changes.
  int _shownThrowBalls = -1;
  int _shownSplitBalls = -1;
};

}  // namespace vellomar
