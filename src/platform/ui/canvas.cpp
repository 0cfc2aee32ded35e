/*
 * Fits a canvas to the screen and draws its object tree. Refresh takes the current view, stores it
 * with the scale factor, and places and sizes the root rectangle to match; layout setters, the
 * screen's change signal, enabling and LateUpdate all lead to it. Drawing then walks from parent
 * to child, handing each rectangle down. Point conversions use the view stored by the last
 * Refresh, not a new one.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <typeinfo>

#include "framework/core/log.h"
#include "platform/render/camera.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas_draw_context.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace vellomar {
namespace {

// Which component types are graphics, learnt once per type for a drawing: a canvas has a few
// types over thousands of components, and a dynamic_cast that fails walks the whole type tree.
// Kept by the type's address in a small open table, so a lookup is one probe or two.
class GraphicTypes {
 public:
  Graphic* Of(Component& component) {
    const std::type_info* type = &typeid(component);
    size_t slot = SlotOf(type);
    // Ends because at least half the slots stay empty.
    while (_types[slot] != nullptr) {
      // The static_cast is sound because an object of exactly this type has already passed the
      // dynamic_cast.
      if (_types[slot] == type) return _graphic[slot] ? static_cast<Graphic*>(&component) : nullptr;
      slot = (slot + 1) % kSlots;
    }
    auto* graphic = dynamic_cast<Graphic*>(&component);
    // Once 16 types are stored, further ones are not remembered and pay for the dynamic_cast each
    // time.
    if (_count < kSlots / 2) {  // half full at most, so every probe soon meets a free slot
      _types[slot] = type;
      _graphic[slot] = graphic != nullptr;
      ++_count;
    }
    return graphic;
  }

 private:
  static constexpr size_t kSlots = 32;
  static size_t SlotOf(const std::type_info* type) {
    // The shift keeps the top five bits, 0 to 31, which matches kSlots; change one and the other
    // must follow.
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 59);
  }
  std::array<const std::type_info*, kSlots> _types{};
  std::array<bool, kSlots> _graphic{};
  size_t _count = 0;
};

// `parentRect` is the node's parentRect(), handed down so that each node works out its own
// rectangle once.
void DrawSubtree(const Transform& node, const Rect& parentRect, CanvasDrawContext& context,
                 GraphicTypes& types) {
  const GameObject& object = node.gameObject();
  // An inactive object hides its whole subtree, while a disabled graphic below skips only itself
  // and its children are still drawn.
  if (!object.activeSelf()) return;
  const RectTransform* rect = AsRectTransform(node);
  // A plain Transform lays its children out in no rectangle, as parentRect() counts it.
  const Rect own = rect != nullptr ? LocalRect(rect->anchoring(), parentRect.size()) : Rect{};
  // Set before the node's own graphics draw and before the recursion, since each child points the
  // shared context at itself.
  context.SetNode(rect, own, parentRect);
  // Walked in place: a canvas of hundreds of nodes is drawn every frame.
  for (int i = 0; i < object.componentCount(); ++i) {
    Graphic* graphic = types.Of(object.GetComponentAt(i));
    if (graphic != nullptr && graphic->enabled()) graphic->Draw(context);
  }
  for (const Transform* child : node.children()) DrawSubtree(*child, own, context, types);
}

}  // namespace

void Canvas::SetReferenceResolution(Vec2 resolution) {
  if (resolution.x <= 0.f || resolution.y <= 0.f) {
    Log::Error("Canvas reference resolution must be positive");
    return;
  }
  _referenceResolution = resolution;
  Refresh();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  _matchWidthOrHeight = std::clamp(match, 0.f, 1.f);
  Refresh();
}

void Canvas::SetPlaneDistance(float distance) {
  _planeDistance = distance;
  Refresh();
}

void Canvas::SetView(const OrthographicProjection& view) {
  _fallbackView = view;
  Refresh();
}

void Canvas::SetWorldCamera(Camera* camera) {
  _worldCamera = camera;
  Refresh();
}

void Canvas::SetSortingOrder(int order) {
  _sortingOrder = order;
  // Before the canvas is enabled the order is only stored, and OnEnable passes it on.
  if (_drawLayerAdded) {
    if (RenderSystem* render = scene().GetSystem<RenderSystem>()) render->AddLayer(*this, _sortingOrder);
  }
  if (isActiveAndEnabled()) {
    if (EventSystem* events = scene().GetSystem<EventSystem>()) events->AddCanvas(*this);
  }
}

OrthographicProjection Canvas::CurrentView() const {
  // The canvas's own camera comes first, then the render system's. With neither, position and size
  // stay those given to SetView; the pixel size is taken from Screen in each case.
  OrthographicProjection view = _fallbackView;
  const Camera* camera = _worldCamera;
  if (camera == nullptr) {
    if (const RenderSystem* render = scene().GetSystem<RenderSystem>()) camera = render->camera();
  }
  if (camera != nullptr) {
    view.cameraPosition = camera->transform().position();
    view.orthographicSize = camera->orthographicSize;
  }
  view.pixelWidth = Screen::width();
  view.pixelHeight = Screen::height();
  return view;
}

// Unchecked, so it needs an object made with a RectTransform; Awake logs an error when that is
// missing.
RectTransform& Canvas::rectTransform() const { return static_cast<RectTransform&>(transform()); }

Vec2 Canvas::ScreenToWorld(Vec2 screen) const {
  const Vec3 world = _view.ScreenToWorldPoint({screen.x, screen.y, _planeDistance});
  return {world.x, world.y};
}

Vec2 Canvas::WorldToScreen(Vec2 world) const {
  // The depth is that of the canvas plane, the same camera z plus plane distance that Refresh
  // gives the root.
  const Vec3 screen = _view.WorldToScreenPoint({world.x, world.y, _view.cameraPosition.z + _planeDistance});
  return {screen.x, screen.y};
}

void Canvas::Awake() {
  if (dynamic_cast<RectTransform*>(&transform()) == nullptr) {
    Log::Error("Canvas on '" + gameObject().name() + "' needs an object made with a RectTransform");
  }
}

void Canvas::OnEnable() {
  Screen::OnChanged().Register<&Canvas::Refresh>(*this);
  if (RenderSystem* render = scene().GetSystem<RenderSystem>()) {
    render->AddLayer(*this, _sortingOrder);
    // Remembered so that OnDisable takes out a layer only if one was added.
    _drawLayerAdded = true;
  }
  if (EventSystem* events = scene().GetSystem<EventSystem>()) events->AddCanvas(*this);
  Refresh();
}

void Canvas::LateUpdate() {
  // The camera may have moved or zoomed; the screen's own changes arrive by signal.
  const OrthographicProjection view = CurrentView();
  // Compared first, so a frame with a still camera does not write the root's transform again.
  if (view.cameraPosition != _view.cameraPosition || view.orthographicSize != _view.orthographicSize ||
      view.pixelWidth != _view.pixelWidth || view.pixelHeight != _view.pixelHeight) {
    Refresh();
  }
}

void Canvas::OnDisable() {
  Screen::OnChanged().Unregister<&Canvas::Refresh>(*this);
  if (EventSystem* events = scene().GetSystem<EventSystem>()) events->RemoveCanvas(*this);
  if (_drawLayerAdded) {
    if (RenderSystem* render = scene().GetSystem<RenderSystem>()) render->RemoveLayer(*this);
    _drawLayerAdded = false;
  }
}

void Canvas::RemapReferences(const CloneContext& context) { context.Remap(_worldCamera); }

void Canvas::Refresh() {
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  // Without a RectTransform nothing is updated, and the stored view and scale factor keep their
  // earlier values.
  if (rect == nullptr) return;
  _view = CurrentView();
  const Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  _scaleFactor = CanvasScaleFactor(screen, _referenceResolution, _matchWidthOrHeight);
  const float worldPerPixel = _view.WorldHeight() / screen.y;
  // With a view 10 world units high on a screen of 1000 pixels, one pixel is 0.01. A scale factor
  // of 2 makes a canvas unit 0.02, and the root 1000 / 2 = 500 units high, which covers 500 * 0.02
  // = 10 again.
  const float worldPerUnit = _scaleFactor * worldPerPixel;
  rect->SetLocalScale({worldPerUnit, worldPerUnit, 1.f});
  rect->SetLocalRotation(0.f);
  const Vec3 camera = _view.cameraPosition;
  rect->SetPosition({camera.x, camera.y, camera.z + _planeDistance});
  // Sized in canvas units, so the root covers the screen whatever the scale factor is.
  rect->SetSizeDelta(screen / _scaleFactor);
}

void Canvas::Draw(Renderer& renderer, const OrthographicProjection& view) {
  if (!isActiveAndEnabled() || !renderer.Draws()) return;
  // The view is the caller's, while the scale factor is the one from the last Refresh.
  CanvasDrawContext context(renderer, view, _scaleFactor);
  GraphicTypes types;
  const RectTransform* root = AsRectTransform(transform());
  // The walk starts from the root's own parent rectangle, or from an empty one when the root is a
  // plain Transform.
  DrawSubtree(transform(), root != nullptr ? root->parentRect() : Rect{}, context, types);
}

}  // namespace vellomar
