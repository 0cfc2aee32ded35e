#pragma once

#include <string>

#include "platform/scene/component.h"

namespace vellomar {

class BlockSystem;
class Button;
class DragInput;
class MatchService;
class SaveService;
class Text;

// The gameplay screen until the full one exists: lives, blocks left, the stage, the two stock
// buttons (usable while balls are in play and the stock lasts), and the drag area wired to the
// match. Every aim starts straight up: the drag input is reset at every round start and at the
// launch.
//
// Sits on the gameplay screen's root beside its DragInput (found there when it wakes). Set by the
// composer: the labels, the two buttons (each with a label child of its own, given as the count
// labels) and the scene's BlockSystem. The labels are formatted only when their value changes.
class GameplayPanel final : public Component {
 public:
  Text* StageText = nullptr;
  Text* LivesText = nullptr;
  Text* BlocksText = nullptr;
  Button* UsePowerUpThrowBalls = nullptr;
  Button* UsePowerUpSplitBalls = nullptr;
  Text* TxtThrowBallPowerUpQuantity = nullptr;
  Text* TxtSplitBallPowerUpQuantity = nullptr;
  BlockSystem* Blocks = nullptr;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnRoundStart();
  void OnGameInputUpdate(float value);
  void OnGameInputSubmit(float value);
  void OnPowerUpThrowBallsClicked();
  void OnPowerUpSplitBallsClicked();
  void ResetInput(float value);
  void Subscribe(bool subscribe);
  void Refresh();
  // Sets `label` to `prefix` and `value` when `value` differs from `shown`.
  static void Show(Text* label, const char* prefix, int value, int& shown);

  MatchService* _matchService = nullptr;
  SaveService* _saveService = nullptr;
  DragInput* _gameInput = nullptr;
  int _shownLives = -1;
  int _shownBlocks = -1;
  int _shownThrow = -1;
  int _shownSplit = -1;
  int _shownWorld = -1;
  int _shownLevel = -1;
};

}  // namespace vellomar
