#pragma once

#include <memory>
#include <vector>

#include "game/config/block.h"
#include "game/config/power_up_config.h"
#include "platform/render/texture2d.h"

namespace vellomar {

// One level: a 44 × 44 grid stored column by column, each column bottom to top, so the cell
// (x, y) — x the column from the left, y the row from the bottom — is element y + x * 44.
class LevelEntity {
 public:
  static constexpr int LEVEL_WIDTH = 44;
  static constexpr int LEVEL_HEIGHT = 44;
  static constexpr int CELL_COUNT = LEVEL_WIDTH * LEVEL_HEIGHT;

  PowerUpConfig SplitPowerUpConfig;
  PowerUpConfig ThrowBallUpChance;
  std::shared_ptr<const Texture2D> GradientTexture;

  // Every cell empty, no texture.
  LevelEntity();
  // Takes over `matrix` (CELL_COUNT blocks in storage order) and the texture.
  LevelEntity(std::vector<Block>&& matrix, std::shared_ptr<const Texture2D> gradientTexture);

  ElementType GetBlock(int x, int y) const { return _matrix[Index(x, y)].Type; }
  // Authoring only.
  void SetBlock(ElementType block, int x, int y) { _matrix[Index(x, y)].Type = block; }

  static constexpr int Index(int x, int y) { return y + x * LEVEL_HEIGHT; }
  const std::vector<Block>& Matrix() const { return _matrix; }

 private:
  std::vector<Block> _matrix;
};

}  // namespace vellomar
