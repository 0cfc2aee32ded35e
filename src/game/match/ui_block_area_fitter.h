#pragma once

#include <array>
#include <memory>

#include "framework/core/high_speed_array.h"
#include "game/match/block_entity.h"
#include "game/match/block_pool.h"
#include "platform/scene/component.h"

namespace vellomar {

class GridLayoutGroup;
class LevelEntity;
class Material;
class MatchService;
class RectTransform;
class VFXPool;

// The panel the blocks of a level are laid out on (a UI rectangle of the gameplay canvas): turns
// the 44 × 44 grid into pooled block elements, keeps the breakable blocks still standing and
// takes broken blocks out of play with an effect each.
//
// Expects: its object has a RectTransform; `BlockPool.Template` is a block element (a
// BlockEntity with an Image, a BoxCollider2D and a UICollider) and `BlockPool.Parent` this
// panel's rectangle (or left null: the panel is taken); `VFXPool` is the scene's effect pool,
// set by the composer (no effect is played while it is null). The template's rectangle and
// collider are given the cell size at each load, so a fresh block collides where it is drawn
// before its UICollider first catches up.
class UIBlockAreaFitter : public Cloneable<UIBlockAreaFitter> {
 public:
  static constexpr int LEVEL_COUNT = 1936;
  static constexpr int kGridSize = 44;

  ::vellomar::BlockPool BlockPool;
  ::vellomar::VFXPool* VFXPool = nullptr;
  int MaxNumberOfBlocksCreated = 0;
  // Authoring aids without a role in play.
  bool DebugEnabled = true;
  float DebugSize = 0.99f;

  UIBlockAreaFitter() = default;
  UIBlockAreaFitter(const UIBlockAreaFitter& other);

  // Lays the level out; the blocks of an earlier load go back to the pool first.
  void Load(const LevelEntity& level);
  // The standing breakable block at a grid position (x from the left, y from the top), or null.
  BlockEntity* GetBlockAt(BlockPosition coord) const;
  bool HasActiveBlocks() const { return _trackingBlocks.Count() > 0; }
  // Despite its name: the share of the level's breakable blocks destroyed so far, in percent;
  // 100 when the level laid out no breakable block.
  float GetBlocksRemainingInLevel() const;
  // Takes a broken block out of play; a block not standing on this panel is refused with an error.
  void Dispose(BlockEntity& entity);
  // Every block back to the pool; effects still running finish on their own.
  void CleanLevel();

  // Edge of a grid cell in the panel's units, as the last load laid it out.
  float CellSize() const { return _cellSize; }
  int StandingBlocks() const { return _trackingBlocks.Count(); }
  int IndestructibleBlocks() const { return _nontrackingBlocks.Count(); }
  const std::shared_ptr<Material>& material() const { return _material; }
  RectTransform& rectTransform() const;

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const CloneContext& context) override;

 private:
  BlockEntity* Place(ElementType type, int column, int row);
  void WarmEffects();
  void PlayBreakEffect(Vec3 position);

  HighSpeedArray<BlockEntity*> _nontrackingBlocks{LEVEL_COUNT};
  HighSpeedArray<BlockEntity*> _trackingBlocks{LEVEL_COUNT};
  // The standing breakable block of each cell (x * 44 + y): patterns are looked up through it.
  std::array<BlockEntity*, LEVEL_COUNT> _cells{};
  GridLayoutGroup* _gridLayoutGroup = nullptr;
  std::shared_ptr<Material> _material;
  MatchService* _matchService = nullptr;
  float _cellSize = 0.f;
};

}  // namespace vellomar
