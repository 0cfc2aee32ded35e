#pragma once

#include <array>

#include "framework/core/vec.h"
#include "platform/render/orthographic_projection.h"
#include "platform/render/renderer.h"

namespace vellomar {

// What a graphic needs to draw itself: the renderer and the mapping of world points to its pixels.
class CanvasDrawContext {
 public:
  CanvasDrawContext(Renderer& renderer, const OrthographicProjection& view, float canvasScale)
      : _renderer(renderer), _view(view), _canvasScale(canvasScale) {}

  Renderer& renderer() const { return _renderer; }
  // Renderer pixels (origin top-left) of a world point.
  Vec2 ToPixel(Vec3 world) const { return _view.WorldToPixel({world.x, world.y}); }
  // Screen pixels per canvas unit (font sizes are in canvas units).
  float canvasScale() const { return _canvasScale; }

 private:
  Renderer& _renderer;
  OrthographicProjection _view;
  float _canvasScale;
};

// The centre, size and turn (degrees) in renderer pixels of a rectangle given by its world corners
// (bottom-left, top-left, top-right, bottom-right).
struct PixelQuad {
  Vec2 center;
  Vec2 size;
  float rotationDegrees = 0.f;
};
PixelQuad ToPixelQuad(const CanvasDrawContext& context, const std::array<Vec3, 4>& corners);

}  // namespace vellomar
