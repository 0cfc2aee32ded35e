/*
 * Joins a LevelEntity with its authoring data: a name, a view switch and the gradient in editable
 * form. Block access is forwarded to the entity, so there is only one grid.
 */
#pragma once

#include <string>

#include "game/config/level_entity.h"
#include "platform/render/gradient.h"

namespace vellomar {

// The authored form of one level, named by its asset name ("levels/W1_L01").
class LevelAsset {
 public:
  static constexpr int LEVEL_WIDTH = LevelEntity::LEVEL_WIDTH;
  static constexpr int LEVEL_HEIGHT = LevelEntity::LEVEL_HEIGHT;
  static constexpr int GRADIENT_RESOLUTION = 256;

  std::string Name;
  bool ViewMatrix = false;  // authoring switch only

  LevelAsset() = default;
  LevelAsset(std::string name, LevelEntity level, ::vellomar::Gradient gradient)
      : Name(std::move(name)), _level(std::move(level)), _gradient(std::move(gradient)) {}

  const ::vellomar::Gradient& Gradient() const { return _gradient; }
  // Changes the gradient kept here only; the level's GradientTexture is a separate object and
  // stays as it was.
  void SetGradient(::vellomar::Gradient gradient) { _gradient = std::move(gradient); }

  const LevelEntity& Level() const { return _level; }
  LevelEntity& Level() { return _level; }

  // Both x and y must lie in 0 to 43, since the lookup is unchecked: (0, 44) gives element 44,
  // which is cell (1, 0).
  ElementType GetBlock(int x, int y) const { return _level.GetBlock(x, y); }
  void SetBlock(ElementType block, int x, int y) { _level.SetBlock(block, x, y); }

 private:
  LevelEntity _level;
  ::vellomar::Gradient _gradient;
};

}  // namespace vellomar
