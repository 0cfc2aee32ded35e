#pragma once

#include <array>

#include "framework/core/vec.h"
#include "platform/render/orthographic_projection.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"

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

  // The canvas walk works out each node's rectangle once from its parent's, where rect() and
  // parentRect() would each climb to the canvas again: these give the node's, else ask the node.
  void SetNode(const RectTransform* node, const Rect& rect, const Rect& parentRect) {
    _node = node;
    _nodeRect = rect;
    _nodeParentRect = parentRect;
  }
  Rect RectOf(const RectTransform& rect) const { return &rect == _node ? _nodeRect : rect.rect(); }
  Rect ParentRectOf(const RectTransform& rect) const {
    return &rect == _node ? _nodeParentRect : rect.parentRect();
  }

 private:
  Renderer& _renderer;
  OrthographicProjection _view;
  float _canvasScale;
  const RectTransform* _node = nullptr;
  Rect _nodeRect;
  Rect _nodeParentRect;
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
