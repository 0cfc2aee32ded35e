/*
 * Lays a level's cells out as pooled blocks and keeps track of which still stand. Load empties the
 * panel, sizes the template, places a block for each non-empty cell and then lets the breakable
 * ones set up their explosion patterns. Breakable blocks are held both in a dense list, which
 * gives the counts, and in a cell table, which GetBlockAt reads; Dispose and CleanLevel keep these
 * two and each block's stored index in step. Awake has to run before Load, since it creates the
 * material the blocks share.
 */
#include "game/match/ui_block_area_fitter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/core/check.h"
#include "game/config/level_entity.h"
#include "game/match/match_service.h"
#include "game/match/vfx_entity.h"
#include "game/match/vfx_pool.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/material.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace vellomar {
namespace {

// Column by column: column 2, row 3 gives 2 * 44 + 3 = 91, and the last cell (43, 43) gives 1935.
constexpr int CellIndex(int column, int row) { return column * UIBlockAreaFitter::kGridSize + row; }

std::string Describe(const BlockEntity& block) {
  return block.gameObject().name() + " (" + std::to_string(block.Position().x) + ", " +
         std::to_string(block.Position().y) + ")";
}

}  // namespace

// Copies the setup only. The block lists, cell table, material and service pointer start at their
// defaults, so a clone doesn't count or dispose blocks standing on the source panel.
UIBlockAreaFitter::UIBlockAreaFitter(const UIBlockAreaFitter& other)
    : Cloneable<UIBlockAreaFitter>(other),
      BlockPool(other.BlockPool),
      VFXPool(other.VFXPool),
      DebugEnabled(other.DebugEnabled),
      DebugSize(other.DebugSize),
      _gridLayoutGroup(other._gridLayoutGroup) {}

void UIBlockAreaFitter::RemapReferences(const CloneContext& context) {
  BlockPool.RemapReferences(context);
  context.Remap(_gridLayoutGroup);
}

RectTransform& UIBlockAreaFitter::rectTransform() const { return static_cast<RectTransform&>(transform()); }

void UIBlockAreaFitter::Awake() {
  VM_ASSERT(dynamic_cast<RectTransform*>(&transform()) != nullptr);
  if (_gridLayoutGroup == nullptr) _gridLayoutGroup = gameObject().GetComponent<GridLayoutGroup>();
  // Place computes each block's position itself, so the layout group must not arrange them as
  // well.
  if (_gridLayoutGroup != nullptr) _gridLayoutGroup->SetEnabled(false);

  const ::vellomar::Image* templateImage =
      BlockPool.Template ? BlockPool.Template->gameObject().GetComponentInChildren<::vellomar::Image>(true)
                         : nullptr;
  const Material* source = templateImage ? templateImage->material().get() : nullptr;
  // A copy, because Load sets the level's gradient on it and the template's own material should
  // stay unchanged.
  _material = source ? std::make_shared<Material>(*source) : std::make_shared<Material>("Block");

  if (BlockPool.Parent == nullptr) BlockPool.Parent = &transform();
  if (BlockPool.Template != nullptr) BlockPool.Template->gameObject().SetActive(false);
  WarmEffects();

  _matchService = ServiceProvider::GetService<MatchService>();
  _matchService->OnLevelClean.Register<&UIBlockAreaFitter::CleanLevel>(*this);
}

void UIBlockAreaFitter::OnDestroy() {
  if (_matchService != nullptr) _matchService->OnLevelClean.Unregister<&UIBlockAreaFitter::CleanLevel>(*this);
}

void UIBlockAreaFitter::Load(const LevelEntity& level) {
  CleanLevel();
  // Square cells, the grid starting at the panel's left edge. The grid is as tall as the panel
  // unless the panel is narrower than tall: then as wide, so it never reaches past the panel.
  const Rect area = rectTransform().rect();
  // A panel 880 wide and 1320 tall gives 880 / 44 = 20 per cell; a negative size counts as 0.
  _cellSize = std::max(0.f, std::min(area.height, area.width)) / kGridSize;
  _material->SetTexture(Material::kGradientTextureProperty, level.GradientTexture);

  // New clones start with the template's size: give it the cell's, rectangle and collider both.
  if (BlockPool.Template != nullptr) {
    if (auto* rect = dynamic_cast<RectTransform*>(&BlockPool.Template->transform()))
      rect->SetSizeDelta({_cellSize, _cellSize});
    if (auto* collider = BlockPool.Template->gameObject().GetComponent<BoxCollider2D>())
      collider->SetSize({_cellSize, _cellSize});
  }

  for (int column = 0; column < kGridSize; ++column) {
    for (int row = 0; row < kGridSize; ++row) {
      // The level's rows count from the bottom, the panel's from the top.
      const ElementType type = level.GetBlock(column, kGridSize - 1 - row);
      if (type == ElementType::Empty) continue;
      BlockEntity* block = Place(type, column, row);
      if (block == nullptr) return;
      // Indestructible blocks stay out of the tracked list and the cell table: they don't count
      // toward the destroyed share, and GetBlockAt returns null for their cells.
      if (type == ElementType::Indestructable) {
        _nontrackingBlocks.Add(block);
      } else {
        // Read before Add, so it equals the slot the block is about to take; Dispose relies on it.
        block->_trackingIndex = _trackingBlocks.Count();
        _trackingBlocks.Add(block);
        _cells[CellIndex(column, row)] = block;
      }
    }
  }
  MaxNumberOfBlocksCreated = _trackingBlocks.Count();
  // After every block exists, so patterns reach blocks laid out later.
  for (int i = 0; i < _trackingBlocks.Count(); ++i) _trackingBlocks[i]->SetExplosionBlocks();
}

BlockEntity* UIBlockAreaFitter::Place(ElementType type, int column, int row) {
  BlockEntity* block = BlockPool.FastInstantiate();
  if (block == nullptr) return nullptr;
  block->Configure(*this, type, _material, {column, row});
  auto* rect = dynamic_cast<RectTransform*>(&block->transform());
  VM_FAIL_COND_V_MSG(rect == nullptr, block, "The block template needs a RectTransform to be laid out.");
  // Anchored to the panel's top left with a centred pivot, so the position is the cell's centre
  // and y runs downward: with cells of 20, column 2, row 0 lies at (50, -10).
  RectAnchoring anchoring;
  anchoring.anchorMin = {0.f, 1.f};
  anchoring.anchorMax = {0.f, 1.f};
  anchoring.pivot = {0.5f, 0.5f};
  anchoring.sizeDelta = {_cellSize, _cellSize};
  anchoring.anchoredPosition = {(static_cast<float>(column) + 0.5f) * _cellSize,
                                -(static_cast<float>(row) + 0.5f) * _cellSize};
  rect->SetAnchoring(anchoring);
  return block;
}

BlockEntity* UIBlockAreaFitter::GetBlockAt(BlockPosition coord) const {
  if (coord.x < 0 || coord.x >= kGridSize || coord.y < 0 || coord.y >= kGridSize) return nullptr;
  return _cells[CellIndex(coord.x, coord.y)];
}

float UIBlockAreaFitter::GetBlocksRemainingInLevel() const {
  // A level without breakable blocks has nothing left to destroy.
  if (MaxNumberOfBlocksCreated <= 0) return 100.f;
  // The division is done in float: 3 of 8 blocks gone gives 300 / 8 = 37.5.
  const int destroyedTimesHundred = (MaxNumberOfBlocksCreated - _trackingBlocks.Count()) * 100;
  return static_cast<float>(destroyedTimesHundred) / static_cast<float>(MaxNumberOfBlocksCreated);
}

void UIBlockAreaFitter::Dispose(BlockEntity& entity) {
  // The block knows its slot, so a whole-grid chain doesn't search the list for every block.
  const int index = entity._trackingIndex;
  // This also refuses a second Dispose of the same block, whose index is then -1, before anything
  // changes.
  VM_FAIL_COND_MSG(index < 0 || index >= _trackingBlocks.Count() || _trackingBlocks[index] != &entity,
                   "Block " + Describe(entity) + " is not standing on " + gameObject().name() + ".");
  _trackingBlocks.RemoveAt(index);
  // RemoveAt moves the last block into the hole, so that block's stored index must follow:
  // removing slot 2 of 6 brings old slot 5 to 2. Removing the last slot leaves nothing to update.
  if (index < _trackingBlocks.Count()) _trackingBlocks[index]->_trackingIndex = index;
  entity._trackingIndex = -1;
  _cells[CellIndex(entity.Position().x, entity.Position().y)] = nullptr;

  PlayBreakEffect(entity.transform().position());
  BlockPool.FastDispose(entity);
}

void UIBlockAreaFitter::CleanLevel() {
  for (int i = 0; i < _trackingBlocks.Count(); ++i) {
    // With the index at -1, a Dispose arriving after the clean-up is refused.
    _trackingBlocks[i]->_trackingIndex = -1;
    _trackingBlocks[i]->_canCollide = false;
    BlockPool.FastDispose(*_trackingBlocks[i]);
  }
  for (int i = 0; i < _nontrackingBlocks.Count(); ++i) BlockPool.FastDispose(*_nontrackingBlocks[i]);
  _trackingBlocks.Clear();
  _nontrackingBlocks.Clear();
  _cells.fill(nullptr);
}

void UIBlockAreaFitter::WarmEffects() {
  if (VFXPool == nullptr) return;
  if (VFXPool->Template != nullptr) VFXPool->Template->gameObject().SetActive(false);
  // Made before the first match: the effects of a large chain never clone during play.
  std::vector<VFXEntity*> taken;
  taken.reserve(::vellomar::VFXPool::kWarmCount);
  for (int i = 0; i < ::vellomar::VFXPool::kWarmCount; ++i)
    if (VFXEntity* effect = VFXPool->FastInstantiate()) taken.push_back(effect);
  // Given back only after all are taken; returning each at once would let the pool hand the same
  // one out again.
  for (VFXEntity* effect : taken) VFXPool->FastDispose(*effect);
}

void UIBlockAreaFitter::PlayBreakEffect(Vec3 position) {
  if (VFXPool == nullptr) return;
  VFXEntity* effect = VFXPool->FastInstantiate();
  if (effect == nullptr) return;
  effect->transform().SetPosition(position);
  effect->Pool = VFXPool;
}

}  // namespace vellomar
