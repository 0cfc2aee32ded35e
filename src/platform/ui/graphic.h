#pragma once

#include <memory>

#include "framework/core/vec.h"
#include "platform/render/color.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace vellomar {

class CanvasDrawContext;
class RectTransform;

// Something drawn on a canvas inside its RectTransform: the base of Image and Text. A graphic
// that is a raycast target takes pointer events where it is drawn.
class Graphic : public Component {
 public:
  const Color& color() const { return _color; }
  void SetColor(const Color& color) { _color = color; }

  bool raycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool raycastTarget) { _raycastTarget = raycastTarget; }

  // Null draws with the canvas's default look. Materials are shared between graphics.
  const std::shared_ptr<Material>& material() const { return _material; }
  void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

  // The tint a Selectable lays over its target graphic for its state; multiplies `color`.
  const Color& stateTint() const { return _stateTint; }
  void SetStateTint(const Color& tint) { _stateTint = tint; }
  Color drawColor() const { return _color * _stateTint; }

  // The rectangle this graphic fills; null when its object has no RectTransform.
  RectTransform* rectTransform();

  // Whether `worldPoint` lies inside the graphic's world corners.
  bool ContainsWorldPoint(Vec2 worldPoint);

  virtual void Draw(CanvasDrawContext& context) = 0;

 private:
  Color _color = Color::White();
  Color _stateTint = Color::White();
  bool _raycastTarget = true;
  std::shared_ptr<Material> _material;
};

}  // namespace vellomar
