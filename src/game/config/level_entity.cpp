#include "game/config/level_entity.h"

#include "framework/core/log.h"

namespace vellomar {

LevelEntity::LevelEntity() : _matrix(CELL_COUNT) {}

LevelEntity::LevelEntity(std::vector<Block>&& matrix, std::shared_ptr<const Texture2D> gradientTexture)
    : GradientTexture(std::move(gradientTexture)), _matrix(std::move(matrix)) {
  // A wrong size would make every lookup unsafe; keep the grid whole instead.
  if (_matrix.size() != static_cast<std::size_t>(CELL_COUNT)) {
    Log::Error("LevelEntity: matrix of " + std::to_string(_matrix.size()) + " cells, expected " +
               std::to_string(CELL_COUNT) + "; resized.");
    _matrix.resize(CELL_COUNT);
  }
}

}  // namespace vellomar
