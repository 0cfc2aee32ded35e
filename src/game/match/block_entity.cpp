/*
 * Takes one block from layout to breaking. The panel configures each block as it leaves the pool,
 * and once the whole level stands, each looks up the neighbours it sets off. A collision then
 * breaks the block, recursing through those neighbours before it reports itself and returns to the
 * panel. The collide flag is what stops both repeated hits and circular chains.
 */
#include "game/match/block_entity.h"

#include "audio/audio_service.h"
#include "framework/core/check.h"
#include "game/config/level_entity.h"
#include "game/match/match_service.h"
#include "game/match/ui_block_area_fitter.h"
#include "platform/render/material.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace vellomar {
namespace {

constexpr int kGridSize = LevelEntity::LEVEL_WIDTH;
// The longest pattern is a whole row or column; room for it is made once, so a load never grows
// a pattern.
constexpr size_t kLongestPattern = kGridSize;

Color ColorOf(ElementType type) {
  switch (type) {
    case ElementType::Indestructable:
      return {0.5f, 0.5f, 0.5f, 1.f};
    case ElementType::HorizontalLineExplosion:
    case ElementType::VerticalLineExplosion:
    case ElementType::RadialExplosion:
      return {0.9f, 0.f, 0.3f, 1.f};
    default:
      return Color::White();
  }
}

}  // namespace

BlockEntity::BlockEntity() { _explosionBlocks.reserve(kLongestPattern); }

// Copies only the settings a template carries; panel, position, type and pattern start fresh in
// the clone. The reserve is repeated because a new vector does not take over the other's capacity.
BlockEntity::BlockEntity(const BlockEntity& other)
    : Cloneable<BlockEntity>(other),
      Image(other.Image),
      audioName(other.audioName),
      vfx_destroy(other.vfx_destroy),
      Sprites(other.Sprites) {
  _explosionBlocks.reserve(kLongestPattern);
}

// The copied pointers still refer to the template's objects; without this a clone would change the
// template's image.
void BlockEntity::RemapReferences(const CloneContext& context) {
  context.Remap(Image);
  vfx_destroy = context.Map(vfx_destroy);
}

void BlockEntity::Awake() {
  if (Image == nullptr) Image = gameObject().GetComponentInChildren<::vellomar::Image>(true);
  _matchService = ServiceProvider::GetService<MatchService>();
  _audioService = ServiceProvider::GetService<AudioService>();
}

void BlockEntity::Configure(UIBlockAreaFitter& controller, ElementType block,
                            std::shared_ptr<Material> material, BlockPosition position) {
  _controller = &controller;
  _position = position;
  _type = block;
  // Also revives a reused block, whose flag was left false when it broke.
  _canCollide = block != ElementType::Indestructable;
  _explosionBlocks.clear();
  if (Image == nullptr) return;
  // Passing null for the other types removes a material left from an earlier use of the same
  // block.
  Image->SetMaterial(block == ElementType::Default ? std::move(material) : nullptr);
  const auto index = static_cast<size_t>(block);
  if (index < Sprites.size() && Sprites[index].valid()) Image->SetSprite(Sprites[index]);
  Image->SetColor(ColorOf(block));
}

void BlockEntity::SetExplosionBlocks() {
  _explosionBlocks.clear();
  VM_FAIL_COND(_controller == nullptr);
  const auto add = [this](int x, int y) {
    if (BlockEntity* found = _controller->GetBlockAt({x, y})) _explosionBlocks.push_back(found);
  };
  switch (_type) {
    case ElementType::HorizontalLineExplosion:
      for (int x = 0; x < kGridSize; ++x) add(x, _position.y);
      break;
    case ElementType::VerticalLineExplosion:
      for (int y = 0; y < kGridSize; ++y) add(_position.x, y);
      break;
    // The strict comparison with 9 drops every cell at distance 3 but keeps the corner (2, 2), as
    // 4 + 4 = 8, so the pattern is a 5 x 5 square. Near an edge this asks for cells outside the
    // grid, such as x = -2 from column 0, and relies on the panel answering null.
    case ElementType::RadialExplosion:
      for (int dx = -EXPLOSIVE_RADIUS; dx <= EXPLOSIVE_RADIUS; ++dx)
        for (int dy = -EXPLOSIVE_RADIUS; dy <= EXPLOSIVE_RADIUS; ++dy)
          if (dx * dx + dy * dy < EXPLOSIVE_RADIUS * EXPLOSIVE_RADIUS)
            add(_position.x + dx, _position.y + dy);
      break;
    default:
      break;
  }
}

void BlockEntity::OnCollisionEnter2D(const Collision2D& collision) {
  (void)collision;
  DestroyBlock();
}

void BlockEntity::DestroyBlock() {
  if (!_canCollide) return;
  // Cleared before the walk: two line blocks in one row list each other, and would otherwise
  // recurse without end. Indestructible neighbours stop at the check above and pass nothing on.
  _canCollide = false;
  // Patterns change only at load, never while one is walked.
  for (BlockEntity* block : _explosionBlocks)
    if (block != this) block->DestroyBlock();
  Dispose();
}

void BlockEntity::Dispose() {
  if (_audioService != nullptr) _audioService->Play2D(audioName);
  if (_matchService != nullptr) _matchService->DispatchBlockDestroyed(transform().position().xy());
  // Comes last, after the position has been reported, because it gives the block back to the
  // panel.
  if (_controller != nullptr) _controller->Dispose(*this);
}

}  // namespace vellomar
