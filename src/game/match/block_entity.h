#pragma once

#include <array>
#include <memory>
#include <vector>

#include "audio/audio_name.h"
#include "game/config/element_type.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace vellomar {

class AudioService;
class Image;
class Material;
class MatchService;
class UIBlockAreaFitter;

// Grid position of a block: x the column from the left, y the row from the top (0 to 43).
struct BlockPosition {
  int x = 0;
  int y = 0;
  bool operator==(const BlockPosition&) const = default;
};

// One block of the grid: a UI image with a 2D box collider (kept the size of its rectangle by a
// UICollider). It breaks when anything collides with it, breaks the blocks of its explosion
// pattern first (depth first, so a chain reports the deepest blocks before the one hit), then
// reports itself to the match service and goes back to its panel's pool.
//
// Expects on its object: an Image (set `Image`, or the first one on the object or below is
// taken), a BoxCollider2D and a UICollider. It is laid out only by a UIBlockAreaFitter.
class BlockEntity : public Cloneable<BlockEntity> {
 public:
  static constexpr int EXPLOSIVE_RADIUS = 3;

  ::vellomar::Image* Image = nullptr;
  // Played when the block breaks.
  AudioName audioName;
  // Carried by the template; no role in play.
  GameObject* vfx_destroy = nullptr;
  // The picture of each element type, by its value; a type without one keeps the image's sprite.
  std::array<Sprite, 6> Sprites{};

  BlockEntity();
  BlockEntity(const BlockEntity& other);

  const BlockPosition& Position() const { return _position; }
  ElementType Type() const { return _type; }
  // Still able to break: false for indestructible blocks and for a block that has broken.
  bool CanCollide() const { return _canCollide; }

  // Prepares a block just taken from the pool. Only ordinary blocks take `material`.
  void Configure(UIBlockAreaFitter& controller, ElementType block, std::shared_ptr<Material> material,
                 BlockPosition position);
  // The blocks this one sets off (itself included), looked up on its panel; run once every block
  // of the level is laid out.
  void SetExplosionBlocks();
  const std::vector<BlockEntity*>& ExplosionBlocks() const { return _explosionBlocks; }

  // Breaks the block and its pattern; nothing happens to a block that can't break any more, so
  // several hits in one physics step break it once.
  void DestroyBlock();

  void Awake() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void RemapReferences(const CloneContext& context) override;

 private:
  friend class UIBlockAreaFitter;

  void Dispose();

  UIBlockAreaFitter* _controller = nullptr;
  bool _canCollide = false;
  MatchService* _matchService = nullptr;
  AudioService* _audioService = nullptr;
  ElementType _type = ElementType::Empty;
  BlockPosition _position;
  std::vector<BlockEntity*> _explosionBlocks;
  int _trackingIndex = -1;  // slot in the panel's list of standing breakable blocks
};

}  // namespace vellomar
