#pragma once

#include <array>
#include <cstdint>

#include "platform/scene/component.h"

namespace vellomar {

class Button;
class GameObject;
class MatchService;
class SaveService;
class Text;

// One level of the level selection: its number, its medal as up to three stars, and a button
// that starts it while it is open (the level before it has a medal).
class UILevelButton : public Cloneable<UILevelButton> {
 public:
  UILevelButton() = default;
  // The layout only; the copy shows no level until it is set up.
  UILevelButton(const UILevelButton& other);

  Text* LevelText = nullptr;
  Button* BtnSelectLevel = nullptr;
  std::array<GameObject*, 3> StarObjects{};
  // Shown while the level is closed; may be empty.
  GameObject* LockObject = nullptr;
  // Shown while the level has a medal; may be empty.
  GameObject* MedalObject = nullptr;

  // Shows level `level` (zero-based) of world `world`.
  void Setup(int world, int level);
  void OnLevelSelected();

  // Whether the player may start that level: the first of the first world always, any other
  // once the level before it (the previous world's last, for a world's first) has a medal.
  static bool IsLevelOpen(const SaveService& save, int world, int level);

  int world() const { return _world; }
  int level() const { return _level; }

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const CloneContext& context) override;

 private:
  void FindServices();

  int32_t _world = 0;
  int32_t _level = 0;
  int32_t _shownNumber = 0;  // the number on LevelText; 0 before the first Setup
  MatchService* _matchService = nullptr;
  SaveService* _saveService = nullptr;
};

}  // namespace vellomar
