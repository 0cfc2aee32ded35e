#pragma once

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace vellomar {

// A sprite (or, without one, a plain rectangle of its colour) stretched over its rectangle.
// A filled image shows only `fillAmount` of itself, from its left or bottom edge. With a
// gradient material, the colour comes from the gradient where the image stands across its
// parent (a block's column on its panel). A sliced image keeps its sprite's border (one sprite
// pixel per canvas unit) unstretched, so one small panel sprite frames a rectangle of any size;
// a sliced image that is turned, or whose sprite has no border, is drawn simple.
class Image : public Cloneable<Image, Graphic> {
 public:
  enum class Type { Simple, Filled, Sliced };
  enum class FillMethod { Horizontal, Vertical };

  const Sprite& sprite() const { return _sprite; }
  void SetSprite(const Sprite& sprite) { _sprite = sprite; }

  Type type() const { return _type; }
  void SetType(Type type) { _type = type; }
  FillMethod fillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }
  // Kept within [0, 1].
  float fillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);

  void Draw(CanvasDrawContext& context) override;

 private:
  void DrawSliced(CanvasDrawContext& context, Vec2 center, Vec2 size, float scale, const Color& tint) const;

  Sprite _sprite{};
  Type _type = Type::Simple;
  FillMethod _fillMethod = FillMethod::Horizontal;
  float _fillAmount = 1.f;
};

}  // namespace vellomar
