#pragma once

#include "framework/core/vec.h"
#include "platform/render/orthographic_projection.h"
#include "platform/render/render_system.h"
#include "platform/scene/component.h"

namespace vellomar {

class Camera;
class RectTransform;
class Renderer;

// The root of a UI hierarchy, on an object made with a RectTransform. Its rectangle covers the
// screen and lies in the camera's plane (`planeDistance` in front of it), so every element has a
// world position and size: an element drawn at a place collides at that place.
//
// Scaling: the hierarchy is authored for `referenceResolution` (1080 x 1920) in canvas units.
// One canvas unit covers s screen pixels, with s blending the width ratio and the height ratio
// of screen to reference logarithmically by `matchWidthOrHeight` (0: width only, 1: height only,
// 0.5 by default: the geometric mean). The canvas rectangle is then screen / s canvas units.
//
// The camera is `worldCamera` when set, else the render system's camera, else the view given by
// SetView. The canvas fits itself again when the screen or that camera changes, and draws after
// the world as a layer of the render system (`sortingOrder`), in hierarchy order.
class Canvas : public Cloneable<Canvas>, public IDrawLayer {
 public:
  Vec2 referenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vec2 resolution);
  float matchWidthOrHeight() const { return _matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float match);
  float planeDistance() const { return _planeDistance; }
  void SetPlaneDistance(float distance);

  Camera* worldCamera() const { return _worldCamera; }
  void SetWorldCamera(Camera* camera);
  // The view used while no camera is found (its position and height of view).
  void SetView(const OrthographicProjection& view);
  // The camera's mapping at the current screen size, as last fitted.
  const OrthographicProjection& view() const { return _view; }
  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order);

  // Screen pixels per canvas unit.
  float scaleFactor() const { return _scaleFactor; }
  RectTransform& rectTransform() const;

  // Screen pixels (origin bottom-left) to a point of the canvas plane, and back.
  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec2 world) const;

  // Fits the canvas to the screen and the view now; done on enable and on every screen change.
  void Refresh();

  // Draws the canvas's active hierarchy in hierarchy order (later siblings on top).
  void Draw(Renderer& renderer, const OrthographicProjection& view) override;

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void RemapReferences(const CloneContext& context) override;

 private:
  OrthographicProjection CurrentView() const;

  Vec2 _referenceResolution{1080.f, 1920.f};
  float _matchWidthOrHeight = 0.5f;
  float _planeDistance = 10.f;
  Camera* _worldCamera = nullptr;
  OrthographicProjection _fallbackView{};
  OrthographicProjection _view{};
  float _scaleFactor = 1.f;
  int _sortingOrder = 0;
  bool _drawLayerAdded = false;
};

}  // namespace vellomar
