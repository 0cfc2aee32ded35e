#pragma once

#include <cstdint>

#include "platform/scene/component.h"

namespace vellomar {

class Button;
class LevelService;
class SaveService;
class Slider;
class Text;
class UIStateService;

// One world's button on the main menu: shows the world's progress and opens its levels.
class UIWorldLevel : public Cloneable<UIWorldLevel> {
 public:
  UIWorldLevel() = default;
  // The layout only; the copy wires its own button when it wakes.
  UIWorldLevel(const UIWorldLevel& other);

  int32_t WorldNumber = 0;  // zero-based
  Slider* WorldProgression = nullptr;
  Button* BtnWorld = nullptr;
  // The same progress as a whole percentage ("40%"); may be empty.
  Text* ProgressText = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void RemapReferences(const CloneContext& context) override;

  void OnBtnWorldClicked();

 private:
  LevelService* _levelService = nullptr;
  SaveService* _saveService = nullptr;
  UIStateService* _uiStateService = nullptr;
  int _shownPercent = -1;
};

}  // namespace vellomar
