#pragma once

#include "game/screens/ui_level_button_list.h"
#include "platform/scene/component.h"

namespace vellomar {

class LevelService;
class Selectable;
class Text;
class UIPanel;

// The level selection: every time it is shown, the 25 levels of the current world, each open
// or closed and with its medal, read afresh from the save. Keys and controllers start on the
// furthest open level.
class UILevels : public Cloneable<UILevels> {
 public:
  UILevelButtonList LevelButtons;
  // The world's number as shown, one-based; may be empty.
  Text* WorldText = nullptr;

  void Awake() override;
  void OnEnable() override;
  void RemapReferences(const CloneContext& context) override;

 private:
  LevelService* _levelService = nullptr;
  UIPanel* _panel = nullptr;                 // the screen's panel, when it is on one
  Selectable* _otherwiseSelected = nullptr;  // selected first when no level is open
  int _shownWorld = 0;                       // the number on WorldText; 0 before the first showing
};

}  // namespace vellomar
