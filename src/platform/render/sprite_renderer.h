#pragma once

#include <memory>

#include "platform/render/color.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/render/world_drawable.h"

namespace vellomar {

// Draws a sprite of the atlas at its object's position, rotation and scale: at scale 1 the
// sprite is its own size in world units (its pixels over its pixels per unit).
// With a gradient material its colour comes from the gradient, by how far across the
// screen it stands.
class SpriteRenderer final : public Cloneable<SpriteRenderer, WorldDrawable> {
 public:
  Sprite sprite;
  Color color = Color::White();
  std::shared_ptr<const Material> material;  // none: the colour alone

  void Draw(const WorldDrawContext& context) const override;
};

}  // namespace vellomar
