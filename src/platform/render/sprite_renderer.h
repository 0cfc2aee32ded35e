#pragma once

#include "platform/render/color.h"
#include "platform/render/sprite.h"
#include "platform/render/world_drawable.h"

namespace vellomar {

// Draws a sprite of the atlas at its object's position, rotation and scale: at scale 1 the
// sprite is its own size in world units (its pixels over its pixels per unit).
class SpriteRenderer final : public Cloneable<SpriteRenderer, WorldDrawable> {
 public:
  Sprite sprite;
  Color color = Color::White();

  void Draw(const WorldDrawContext& context) const override;
};

}  // namespace vellomar
